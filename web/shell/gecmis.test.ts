import { describe, expect, it } from 'vitest';
import { GorunumGecmisi } from './gecmis';
import type { ViewKey } from './gorunumler';

// A history stack like the browser's: back() pops one entry and fires popstate afterwards.
function browser() {
  const stack: unknown[] = [null];
  let index = 0;
  let view: ViewKey = 'workspace';
  let leftPage = false;
  const history = {
    pushState(state: unknown) {
      stack.splice(index + 1, stack.length, state);
      index += 1;
    },
    replaceState(state: unknown) {
      stack[index] = state;
    },
    back() {
      if (index === 0) {
        leftPage = true;
        return;
      }
      index -= 1;
      if (shell.geri()) view = 'workspace';
    },
  };
  const shell = new GorunumGecmisi(history);
  return {
    go(v: ViewKey) {
      view = v;
      shell.gecis(v);
    },
    pressBack: () => history.back(),
    get view() {
      return view;
    },
    get length() {
      return stack.length;
    },
    get index() {
      return index;
    },
    get state() {
      return stack[index];
    },
    get leftPage() {
      return leftPage;
    },
  };
}

describe('view history', () => {
  it('three views then Back returns to the workspace, Back again leaves the page', () => {
    const b = browser();
    b.go('calculators');
    b.go('calendar');
    b.go('caseFiles');
    expect(b.length).toBe(2);
    expect(b.state).toEqual({ mizanetGorunum: 'caseFiles' });
    b.pressBack();
    expect(b.view).toBe('workspace');
    expect(b.leftPage).toBe(false);
    b.pressBack();
    expect(b.leftPage).toBe(true);
  });

  it('returning through the sidebar restores the history as before the first view', () => {
    const b = browser();
    b.go('saved');
    b.go('uyap');
    b.go('workspace');
    expect(b.index).toBe(0);
    expect(b.view).toBe('workspace');
    // the self-made back did not count as a user's Back; a new view pushes again
    b.go('calendar');
    expect(b.index).toBe(1);
    b.pressBack();
    expect(b.view).toBe('workspace');
    expect(b.index).toBe(0);
  });

  it('switching to the workspace without an entry touches nothing', () => {
    const b = browser();
    b.go('workspace');
    expect(b.length).toBe(1);
    expect(b.leftPage).toBe(false);
  });
});
