// View keys and the feature views that have landed. A view whose feature is not in this
// build has no loader here and therefore no sidebar entry.
import { lazy, type ComponentType, type LazyExoticComponent } from 'react';

export type ViewKey =
  | 'workspace'
  | 'calculators'
  | 'calendar'
  | 'uyap'
  | 'caseFiles'
  | 'mevzuat'
  | 'saved'
  | 'siteRapor'
  | 'kararSayfasi'
  | 'mevzuatSayfasi'
  | 'help'
  | 'admin';

export type WorkspaceMode = 'sohbet' | 'karar' | 'mevzuat' | 'dilekce' | 'sozlesme' | 'karsilastir';
export type WorkspacePhase = 'empty' | 'busy';
export type SavedSection = 'kararlar' | 'mevzuat' | 'analizler' | 'taslaklar' | 'karsilastirmalar';

// What every feature view receives from the shell.
export interface GorunumProps {
  intent?: unknown;
  section?: string;
  selectedId?: string | null;
  fromConversation?: boolean;
}

type Loader = () => Promise<{ default: ComponentType<GorunumProps> }>;

// Each feature adds its line here when it lands, e.g.
// calculators: () => import('../calculators/HesaplayicilarGorunumu'),
const LOADERS: Partial<Record<ViewKey, Loader>> = {
  help: () => import('./yardim/Yardim'),
  calculators: () => import('../calculators/HesaplayicilarGorunumu'),
};

const cache = new Map<ViewKey, LazyExoticComponent<ComponentType<GorunumProps>>>();

export function gorunumVar(view: ViewKey): boolean {
  return view === 'workspace' || LOADERS[view] !== undefined;
}

export function gorunumBileseni(view: ViewKey): LazyExoticComponent<ComponentType<GorunumProps>> | null {
  const loader = LOADERS[view];
  if (!loader) return null;
  let component = cache.get(view);
  if (!component) {
    component = lazy(loader);
    cache.set(view, component);
  }
  return component;
}

const BASLANGIC_GORUNUMLERI: ViewKey[] = ['calculators', 'calendar', 'uyap', 'caseFiles', 'mevzuat', 'help', 'saved'];

// The first view: the fragment's wish, else the stored view when it is one that can start.
export function ilkGorunum(hash: string, stored: string | null): ViewKey {
  const wish: ViewKey | null = hash === '#admin' ? 'admin' : hash === '#uyap' ? 'uyap' : hash === '#takvim' ? 'calendar' : null;
  if (wish && gorunumVar(wish)) return wish;
  const s = stored as ViewKey | null;
  if (s && BASLANGIC_GORUNUMLERI.includes(s) && gorunumVar(s)) return s;
  return 'workspace';
}

const KAYITLI_MODLAR: WorkspaceMode[] = ['mevzuat', 'dilekce', 'sozlesme', 'sohbet', 'karar'];

export function sonModuOku(stored: string | null): WorkspaceMode {
  return KAYITLI_MODLAR.includes(stored as WorkspaceMode) ? (stored as WorkspaceMode) : 'sohbet';
}

const BOLUMLER: SavedSection[] = ['kararlar', 'mevzuat', 'analizler', 'taslaklar', 'karsilastirmalar'];

export function kayitliBolumuOku(stored: string | null): SavedSection {
  return BOLUMLER.includes(stored as SavedSection) ? (stored as SavedSection) : 'kararlar';
}

// The key a view is mounted under; bumping the workspace counter remounts it clean.
export function gorunumAnahtari(view: ViewKey, savedSection: SavedSection, wsCounter: number): string {
  switch (view) {
    case 'calculators':
      return 'calc';
    case 'calendar':
      return 'cal';
    case 'uyap':
      return 'uyap';
    case 'caseFiles':
      return 'cases';
    case 'mevzuat':
      return 'rg';
    case 'help':
      return 'help';
    case 'saved':
      return `saved:${savedSection}`;
    case 'siteRapor':
      return 'siteRapor';
    case 'kararSayfasi':
      return 'karar';
    case 'mevzuatSayfasi':
      return 'madde';
    default:
      return `ws:${wsCounter}`;
  }
}

export function sayfaAdi(view: ViewKey, mode: WorkspaceMode, settingsOpen: boolean): string {
  if (settingsOpen) return 'settings';
  return view === 'workspace' ? `workspace/${mode}` : view;
}
