// Browser history for views: while a view other than the workspace is open the history holds
// exactly one extra entry, so Back always leads to the workspace and from there off the page.
import type { ViewKey } from './gorunumler';

export type GecmisApi = Pick<History, 'pushState' | 'replaceState' | 'back'>;

export class GorunumGecmisi {
  private entry = false;
  private selfMadeBack = false;

  constructor(private readonly history: GecmisApi) {}

  gecis(view: ViewKey): void {
    if (view !== 'workspace') {
      const state = { mizanetGorunum: view };
      if (this.entry) this.history.replaceState(state, '');
      else {
        this.history.pushState(state, '');
        this.entry = true;
      }
      return;
    }
    if (this.entry) {
      this.entry = false;
      this.selfMadeBack = true;
      this.history.back();
    }
  }

  // Answers true when the shell must switch to the workspace.
  geri(): boolean {
    if (this.selfMadeBack) {
      this.selfMadeBack = false;
      return false;
    }
    this.entry = false;
    return true;
  }
}
