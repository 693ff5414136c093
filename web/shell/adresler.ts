// Opening addresses: in the desktop window, other sites belong in the system browser.
import { ayarlar } from './ayarlar';
import { isDesktop, openWithSystem } from './desktop';

const isWeb = (url: string) => /^https?:\/\//i.test(url);

function newWindow(url: string, features = 'noopener,noreferrer'): void {
  window.open(url, '_blank', features);
}

export function navigate(url: string): void {
  if (isDesktop() && isWeb(url)) {
    openWithSystem(url).catch(() => newWindow(url));
    return;
  }
  window.location.assign(url);
}

export function openInNew(url: string): void {
  if (isDesktop() && isWeb(url)) {
    openWithSystem(url).catch(() => newWindow(url));
    return;
  }
  newWindow(url);
}

export function openConnectorLink(url: string): void {
  if (isDesktop()) {
    openWithSystem(url).catch((err: unknown) => console.warn('[mcp-kurulum] bağlantı açılamadı', err));
    return;
  }
  if (isWeb(url)) newWindow(url, 'noopener');
  else window.location.href = url;
}

export function reloadOrGo(url: string, replace = false): void {
  if (isDesktop()) {
    window.location.reload();
    return;
  }
  if (replace) window.location.replace(url);
  else window.location.assign(url);
}

export function openCalendarFeed(url: string): void {
  openWithSystem(url).catch((err: unknown) => console.warn('[takvim] besleme açılamadı', err));
}

// The web site: the public one, or the local development site when the page itself is local.
export function siteBase(): string {
  if (!isDesktop()) {
    const host = window.location.hostname;
    if (host === 'localhost' || host === '127.0.0.1') return `http://${host}:${ayarlar.devSitePort}`;
  }
  return ayarlar.siteUrl.replace(/\/+$/, '');
}

export const sitePage = (path: string) => siteBase() + path;

// The decision for one click, kept apart from the DOM so it can be reasoned about.
export function interceptTarget(href: string, pageOrigin: string): string | null {
  let target: URL;
  try {
    target = new URL(href, pageOrigin);
  } catch {
    return null;
  }
  if (target.protocol !== 'http:' && target.protocol !== 'https:') return null;
  return target.origin === pageOrigin ? null : target.href;
}

// Desktop mode: primary clicks on links to other sites go to the system browser.
export function installLinkInterception(): () => void {
  const onClick = (event: MouseEvent) => {
    if (event.defaultPrevented || event.button !== 0) return;
    const anchor = (event.target as Element | null)?.closest?.('a[href]') as HTMLAnchorElement | null;
    if (!anchor) return;
    const target = interceptTarget(anchor.getAttribute('href') ?? '', window.location.origin);
    if (!target) return;
    event.preventDefault();
    openInNew(target);
  };
  document.addEventListener('click', onClick, true);
  return () => document.removeEventListener('click', onClick, true);
}
