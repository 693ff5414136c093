// Names inside the package: safe on every file system, and never two alike in one folder.

const YASAK = /[\\/:*?"<>|\u0000-\u001f\u007f]/g;

export function adTemizle(ad: string | null | undefined, yedek: string, enFazla = 80): string {
  const temiz = (ad ?? '').replace(YASAK, '_').replace(/\s+/g, ' ').trim();
  // Cut by characters, not UTF-16 halves; a blank left at the cut would trouble Windows.
  const kesik = Array.from(temiz).slice(0, enFazla).join('').trimEnd();
  return kesik || yedek;
}

// Adds " (2)", " (3)", … before the extension until the path is free. Folders are compared
// without case, as the lawyer's file system will.
export function benzersizYol(kullanilan: Set<string>, klasor: string, ad: string): string {
  const nokta = ad.lastIndexOf('.');
  const [kok, uzanti] = nokta > 0 ? [ad.slice(0, nokta), ad.slice(nokta)] : [ad, ''];
  for (let i = 1; ; i++) {
    const yol = `${klasor}/${i === 1 ? ad : `${kok} (${i})${uzanti}`}`;
    const anahtar = yol.toLocaleLowerCase('tr-TR');
    if (!kullanilan.has(anahtar)) {
      kullanilan.add(anahtar);
      return yol;
    }
  }
}
