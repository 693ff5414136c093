// Reader for streamed function answers: frames end at "\n\n" (a carriage return ends nothing);
// the "data:" lines of a frame, prefix and leading blanks cut, are joined with "\n" and parsed
// as one JSON event. Frames without data or with bad JSON are skipped; a tail without its
// closing blank line is dropped when the stream ends.

export type AkisOlayi = { type: string } & Record<string, unknown>;

export function cerceveCoz(frame: string): AkisOlayi | null {
  const data: string[] = [];
  for (const line of frame.split('\n')) {
    if (line.startsWith('data:')) data.push(line.slice(5).replace(/^[ \t]+/, ''));
  }
  if (data.length === 0) return null;
  try {
    const value: unknown = JSON.parse(data.join('\n'));
    if (value && typeof value === 'object' && !Array.isArray(value)) return value as AkisOlayi;
  } catch {
    // skipped: a frame that does not parse
  }
  return null;
}

export class CerceveOkuyucu {
  private buffer = '';

  // Takes decoded text and answers the events of every frame it completed.
  push(text: string): AkisOlayi[] {
    this.buffer += text;
    const events: AkisOlayi[] = [];
    let end = this.buffer.indexOf('\n\n');
    while (end !== -1) {
      const event = cerceveCoz(this.buffer.slice(0, end));
      if (event) events.push(event);
      this.buffer = this.buffer.slice(end + 2);
      end = this.buffer.indexOf('\n\n');
    }
    return events;
  }
}

// Reads a byte stream to the end, handing each event over as it completes.
export async function akisiOku(
  stream: ReadableStream<Uint8Array>,
  onEvent: (event: AkisOlayi) => void,
  onChunk?: () => void,
): Promise<void> {
  const reader = stream.getReader();
  const decoder = new TextDecoder('utf-8');
  const frames = new CerceveOkuyucu();
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      onChunk?.();
      for (const event of frames.push(decoder.decode(value, { stream: true }))) onEvent(event);
    }
    for (const event of frames.push(decoder.decode())) onEvent(event);
  } finally {
    reader.releaseLock();
  }
}
