// Desktop mode: the native program injects `window.__MIZANET__` before any page script runs.

// Commands: `yeniden_baslat`, `mcp_istemcileri`, `mcp_kur`, `mcp_kaldir`, and the shell's
// services `app.name`, `app.version`, `opener.open` {url}, `deep_link.current`,
// `event.emit` {event, payload}. Events: `deep-link` carries the list of new mizanet: links.
// A rejected call carries the Turkish sentence to show, as a plain string.
export interface MizanetBridge {
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => void>;
}

declare global {
  interface Window {
    __MIZANET__?: MizanetBridge;
  }
}

export function isDesktop(): boolean {
  return typeof window !== 'undefined' && window.__MIZANET__ !== undefined;
}

export function bridgeCall<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = window.__MIZANET__;
  if (!bridge) return Promise.reject(new Error('Masaüstü uygulaması dışında kullanılamaz.'));
  return bridge.invoke<T>(cmd, args);
}

export function bridgeListen(event: string, handler: (payload: unknown) => void): Promise<() => void> {
  const bridge = window.__MIZANET__;
  if (!bridge) return Promise.reject(new Error('Masaüstü uygulaması dışında kullanılamaz.'));
  return bridge.listen(event, handler);
}

// Opens an address with the system (browser, mail program); `with` names an application.
export function openWithSystem(url: string, withApp?: string): Promise<void> {
  return bridgeCall<void>('opener.open', withApp ? { url, with: withApp } : { url });
}
