// Deployment settings, fixed at build time from the Vite environment files.
const env = import.meta.env;

function text(value: unknown): string {
  return typeof value === 'string' ? value.trim() : '';
}

export const ayarlar = {
  backendUrl: text(env.VITE_MIZANET_BACKEND_URL) || 'http://127.0.0.1:54321',
  backendKey: text(env.VITE_MIZANET_BACKEND_KEY),
  siteUrl: text(env.VITE_MIZANET_SITE_URL) || 'https://mizanet.ai',
  devSitePort: text(env.VITE_MIZANET_DEV_SITE_PORT) || '5180',
  supportEmail: text(env.VITE_MIZANET_SUPPORT_EMAIL) || 'destek@mizanet.ai',
  turnstileSiteKey: text(env.VITE_MIZANET_TURNSTILE_SITE_KEY),
  googleClientId: text(env.VITE_MIZANET_GOOGLE_CLIENT_ID),
  googleApiKey: text(env.VITE_MIZANET_GOOGLE_API_KEY),
  clientInfo: 'adlix-desktop@0.1.0',
} as const;
