// Desktop mode: the native program injects `window.__MIZANET__` before any page script runs.

export interface MizanetBridge {
  invoke<T = unknown>(cmd: string, args?: Record<string, unknown>): Promise<T>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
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
