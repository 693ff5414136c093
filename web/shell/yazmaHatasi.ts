import { showToast } from './toast';

// Optimistic list edits: on a failed write, tell the user and reload the list from the backend.
export function yazmaHatasi(message: string, reload: () => void | Promise<void>) {
  return (err: unknown) => {
    console.warn('[App] write failed', err);
    showToast(message);
    void Promise.resolve()
      .then(reload)
      .catch((e: unknown) => console.warn('[App] liste yenilenemedi', e));
  };
}
