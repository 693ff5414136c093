// Toasts: a list that every host observes; each entry leaves after its duration.

export interface Toast {
  id: number;
  message: string;
  kind: 'warn' | 'success';
  position: 'bottom' | 'center';
}

export interface ToastOptions {
  durationMs?: number;
  kind?: 'warn' | 'success';
  position?: 'bottom' | 'center';
}

let nextId = 1;
let toasts: Toast[] = [];
const listeners = new Set<(list: Toast[]) => void>();

function publish(): void {
  for (const l of listeners) l(toasts);
}

export function showToast(message: string, opts: ToastOptions = {}): number {
  const toast: Toast = { id: nextId++, message, kind: opts.kind ?? 'warn', position: opts.position ?? 'bottom' };
  toasts = [...toasts, toast];
  publish();
  setTimeout(() => {
    toasts = toasts.filter((t) => t.id !== toast.id);
    publish();
  }, opts.durationMs ?? 3600);
  return toast.id;
}

export function watchToasts(listener: (list: Toast[]) => void): () => void {
  listeners.add(listener);
  listener(toasts);
  return () => listeners.delete(listener);
}
