// A small WebDriver client for driving the desktop program through WebKitWebDriver.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';

export interface DriverOptions {
  binary: string;
  args?: string[];
  env?: Record<string, string>;
}

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => (typeof address === 'object' && address ? resolve(address.port) : reject(new Error('port'))));
    });
  });
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

// The programs the driver started; a zombie counts as gone.
function childrenOf(pid: number | undefined): number[] {
  if (pid === undefined) return [];
  try {
    return execFileSync('pgrep', ['-P', String(pid)]).toString().trim().split('\n').map(Number);
  } catch {
    return [];
  }
}

function alive(pid: number): boolean {
  try {
    return !/^\d+ \(.*\) Z/.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

export class DesktopSession {
  private constructor(
    private readonly driver: ChildProcess,
    private readonly base: string,
    private readonly id: string,
    private readonly ownHome: string | null,
  ) {}

  // The program gets a home of its own unless the test gives one: web storage left in the real
  // home by an earlier run (a signed-in session, say) would change what the page shows.
  static async start(options: DriverOptions): Promise<DesktopSession> {
    const port = await freePort();
    const ownHome = options.env?.HOME ? null : mkdtempSync(join(tmpdir(), 'mizanet-webdriver-home-'));
    const home = options.env?.HOME ?? ownHome!;
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
      env: {
        ...process.env,
        XDG_DATA_HOME: join(home, '.local', 'share'),
        XDG_CONFIG_HOME: join(home, '.config'),
        XDG_CACHE_HOME: join(home, '.cache'),
        ...options.env,
        HOME: home,
      },
      stdio: 'ignore',
    });
    const base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100; i++) {
      try {
        if ((await fetch(`${base}/status`)).ok) break;
      } catch {
        await sleep(100);
      }
    }
    const res = await fetch(`${base}/session`, {
      method: 'POST',
      body: JSON.stringify({
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary: options.binary, args: ['--automation', ...(options.args ?? [])] },
          },
        },
      }),
    });
    const body = (await res.json()) as { value: { sessionId?: string; message?: string } };
    if (!body.value.sessionId) {
      driver.kill();
      if (ownHome) rmSync(ownHome, { recursive: true, force: true });
      throw new Error(`WebDriver oturumu açılamadı: ${body.value.message ?? res.status}`);
    }
    return new DesktopSession(driver, base, body.value.sessionId, ownHome);
  }

  private async command<T>(method: string, path: string, payload?: unknown): Promise<T> {
    const res = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      body: payload === undefined ? undefined : JSON.stringify(payload),
    });
    const body = (await res.json()) as { value: T & { error?: string; message?: string } };
    if (!res.ok) throw new Error(`${path}: ${body.value.error} ${body.value.message ?? ''}`);
    return body.value;
  }

  url(): Promise<string> {
    return this.command('GET', '/url');
  }

  navigate(url: string): Promise<unknown> {
    return this.command('POST', '/url', { url });
  }

  // Runs an async script; the script receives `done` as its last argument.
  executeAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.command('POST', '/execute/async', { script, args });
  }

  // Calls a bridge command from the page: {ok, value} or {ok: false, error}.
  invoke(cmd: string, args?: Record<string, unknown>): Promise<{ ok: boolean; value?: unknown; error?: string }> {
    return this.executeAsync(
      `const [cmd, args, done] = arguments;
       window.__MIZANET__.invoke(cmd, args).then(
         (value) => done({ ok: true, value }),
         (error) => done({ ok: false, error: String(error) }));`,
      [cmd, args ?? {}],
    );
  }

  // A CSS selector, or an XPath when it starts with "/" (buttons are easiest found by their text).
  private async element(selector: string): Promise<string> {
    const using = selector.startsWith('/') ? 'xpath' : 'css selector';
    const found = await this.command<Record<string, string>>('POST', '/element', { using, value: selector });
    return Object.values(found)[0]!;
  }

  async text(selector: string): Promise<string> {
    return this.command('GET', `/element/${await this.element(selector)}/text`);
  }

  async enabled(selector: string): Promise<boolean> {
    return this.command('GET', `/element/${await this.element(selector)}/enabled`);
  }

  async click(selector: string): Promise<void> {
    await this.command('POST', `/element/${await this.element(selector)}/click`, {});
  }

  async type(selector: string, text: string): Promise<void> {
    await this.command('POST', `/element/${await this.element(selector)}/value`, { text });
  }

  // The window's content as PNG, for looking at what a test saw.
  async screenshot(): Promise<Buffer> {
    return Buffer.from(await this.command<string>('GET', '/screenshot'), 'base64');
  }

  // Ends the session and makes sure the program is gone: a window left behind would hold the
  // local ports for every later test.
  async close(): Promise<void> {
    const programs = childrenOf(this.driver.pid);
    try {
      await this.command('DELETE', '');
    } catch {
      // the program may already be gone (a restart ends it)
    }
    for (let i = 0; i < 50 && programs.some(alive); i++) await sleep(100);
    this.driver.kill();
    for (const pid of programs.filter(alive)) process.kill(pid, 'SIGKILL');
    // The web view's helper processes may still be writing their cache as they go; a temporary
    // folder left behind then harms nothing.
    try {
      if (this.ownHome) rmSync(this.ownHome, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch {
      // left for the system's temporary-file cleaning
    }
  }
}

export async function waitFor<T>(probe: () => Promise<T | undefined>, ms = 15000): Promise<T> {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await probe().catch(() => undefined);
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error('zaman aşımı');
    await sleep(150);
  }
}
