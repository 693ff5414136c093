import { describe, expect, it } from 'vitest';
import { CerceveOkuyucu, akisiOku, type AkisOlayi } from './akis';

function readAll(chunks: string[]): AkisOlayi[] {
  const reader = new CerceveOkuyucu();
  return chunks.flatMap((c) => reader.push(c));
}

describe('frame reader', () => {
  it.each([
    ['one frame', ['data: {"type":"text","delta":"a"}\n\n'], [{ type: 'text', delta: 'a' }]],
    ['prefix without blank', ['data:{"type":"done"}\n\n'], [{ type: 'done' }]],
    ['several blanks and a tab cut', ['data: \t {"type":"done"}\n\n'], [{ type: 'done' }]],
    [
      'data lines joined by a line feed',
      ['data: {"type":"text",\ndata: "delta":"b"}\n\n'],
      [{ type: 'text', delta: 'b' }],
    ],
    ['event names and comments ignored', ['event: x\n: ping\ndata: {"type":"done"}\n\n'], [{ type: 'done' }]],
    ['frame without data skipped', [': keep-alive\n\ndata: {"type":"done"}\n\n'], [{ type: 'done' }]],
    ['bad JSON skipped, next kept', ['data: {oops\n\ndata: {"type":"done"}\n\n'], [{ type: 'done' }]],
    ['non-object JSON skipped', ['data: 42\n\ndata: [1]\n\n'], []],
    ['tail without blank line dropped', ['data: {"type":"done"}\n\ndata: {"type":"text"}'], [{ type: 'done' }]],
    // CR is no line end: "\r\n\r\n" never closes a frame, so nothing completes.
    ['CRLF pairs do not end a frame', ['data: {"type":"done"}\r\n\r\n'], []],
    ['a trailing CR before the blank line is JSON white space', ['data: {"type":"done"}\r\n\n'], [{ type: 'done' }]],
    [
      'split across chunks at every boundary',
      ['da', 'ta: {"type":"te', 'xt","delta":"ç"}\n', '\ndata: {"type":"done"}\n', '\n'],
      [{ type: 'text', delta: 'ç' }, { type: 'done' }],
    ],
  ])('%s', (_name, chunks, expected) => {
    expect(readAll(chunks)).toEqual(expected);
  });

  it('decodes a multi-byte character cut between two chunks', async () => {
    const bytes = new TextEncoder().encode('data: {"type":"text","delta":"ş"}\n\n');
    const cut = bytes.indexOf(0xc5) + 1; // inside the two bytes of "ş"
    const stream = new ReadableStream<Uint8Array>({
      start(c) {
        c.enqueue(bytes.slice(0, cut));
        c.enqueue(bytes.slice(cut));
        c.close();
      },
    });
    const events: AkisOlayi[] = [];
    await akisiOku(stream, (e) => events.push(e));
    expect(events).toEqual([{ type: 'text', delta: 'ş' }]);
  });
});
