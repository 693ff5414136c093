/*
 * Holds two script strings that carry each call through DOM events. The page script numbers its
 * calls, keeps their resolvers by id, and sends each call as a 'mizanet:cagri' event. The port
 * script forwards that event's JSON text unchanged to the native message handler, then answers
 * with a 'mizanet:yanit' event carrying the same id. A returned value arrives as JSON text and is
 * parsed again, and text that does not parse resolves as null.
 */
#pragma once
// The scripts that give the page `window.__MIZANET__`. The page's world only dispatches DOM
// events; the native message port lives in a separate world, injected into the top frame
// alone, so framed third-party pages never reach it.
namespace mizanet {

// A second injection returns at once. The bridge is frozen and defined without a setter, so page
// code cannot replace invoke or __deliver.
inline constexpr const char* kPageBridgeScript = R"JS((() => {
  if (window.__MIZANET__) return;
  let next = 0;
  const pending = new Map();
  const handlers = new Map();
  document.addEventListener('mizanet:yanit', (e) => {
    let r;
    try { r = JSON.parse(e.detail); } catch { return; }
    const call = pending.get(r.id);
    if (!call) return;
    pending.delete(r.id);
    if (!r.ok) { call.reject(r.error); return; }
    let value = null;
    try { value = JSON.parse(r.value); } catch { value = null; }
    call.resolve(value);
  });
  const invoke = (cmd, args) => new Promise((resolve, reject) => {
    const id = ++next;
    pending.set(id, { resolve, reject });
    const detail = JSON.stringify({ id, cmd, args: args === undefined ? {} : args });
    document.dispatchEvent(new CustomEvent('mizanet:cagri', { detail }));
  });
  const bridge = {
    invoke,
    async listen(event, handler) {
      const id = await invoke('event.listen', { event });
      handlers.set(id, handler);
      return () => {
        if (handlers.delete(id)) invoke('event.unlisten', { event, id }).catch(() => {});
      };
    },
    __deliver(id, payload) {
      const handler = handlers.get(id);
      if (handler) handler(payload);
    },
  };
  Object.defineProperty(window, '__MIZANET__', { value: Object.freeze(bridge) });
})();)JS";

// The port side reads only the id from the call, so it can match the promise from postMessage to
// its answer; a detail that is not a string or not JSON is ignored.
inline constexpr const char* kPortBridgeScript = R"JS((() => {
  const port = window.webkit.messageHandlers.mizanet;
  const answer = (r) => document.dispatchEvent(new CustomEvent('mizanet:yanit', { detail: JSON.stringify(r) }));
  document.addEventListener('mizanet:cagri', (e) => {
    if (typeof e.detail !== 'string') return;
    let id;
    try { id = JSON.parse(e.detail).id; } catch { return; }
    port.postMessage(e.detail).then(
      (value) => answer({ id, ok: true, value }),
      (err) => answer({ id, ok: false, error: String(err && err.message !== undefined ? err.message : err) }));
  });
})();)JS";

}  // namespace mizanet
