import davaDilekcesiMetni from './dava-dilekcesi.txt?raw';

/** A claim petition with Turkish letters, tabs, a 5,900-character line, items and a signature block. */
export function davaDilekcesi(): string {
  return davaDilekcesiMetni;
}
