// A forgiving XML reader: UDF files come from many editors and many broken downloads,
// so it never throws and keeps whatever structure it can see.

export interface XmlOge {
  tag: string;
  attrs: Record<string, string>;
  children: XmlOge[];
  /** All text directly inside the element (entity-decoded; CDATA as written). */
  text: string;
}

const ADLI_VARLIKLAR: Record<string, string> = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function varlikCoz(s: string): string {
  if (!s.includes('&')) return s;
  return s.replace(/&(#[xX][0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);/g, (butun, govde: string) => {
    if (govde[0] !== '#') return ADLI_VARLIKLAR[govde];
    const kod = govde[1] === 'x' || govde[1] === 'X' ? parseInt(govde.slice(2), 16) : parseInt(govde.slice(1), 10);
    return kod <= 0x10ffff ? String.fromCodePoint(kod) : butun;
  });
}

// XML white space: blank, tab, CR, LF.
const bosluk = (c: string | undefined): boolean => c === ' ' || c === '\n' || c === '\t' || c === '\r';

function yeniOge(tag: string): XmlOge {
  return { tag, attrs: Object.create(null) as Record<string, string>, children: [], text: '' };
}

/** Index just past `bitis` searched from `i`, or the end of the text when it never comes. */
function sonrasi(xml: string, bitis: string, i: number): number {
  const j = xml.indexOf(bitis, i);
  return j < 0 ? xml.length : j + bitis.length;
}

export function parseXml(xml: string): XmlOge {
  const kok = yeniOge('#root');
  const yigin: XmlOge[] = [kok];
  const n = xml.length;
  let i = 0;
  while (i < n) {
    const acilis = xml.indexOf('<', i);
    const simdiki = yigin[yigin.length - 1];
    if (acilis < 0 || acilis > i) {
      simdiki.text += varlikCoz(xml.slice(i, acilis < 0 ? n : acilis));
      if (acilis < 0) break;
      i = acilis;
    }
    if (xml.startsWith('<![CDATA[', i)) {
      const son = xml.indexOf(']]>', i + 9);
      simdiki.text += xml.slice(i + 9, son < 0 ? n : son);
      i = son < 0 ? n : son + 3;
    } else if (xml.startsWith('<!--', i)) {
      i = sonrasi(xml, '-->', i + 4);
    } else if (xml.startsWith('<?', i)) {
      i = sonrasi(xml, '?>', i + 2);
    } else if (xml.startsWith('<!', i)) {
      i = sonrasi(xml, '>', i + 2);
    } else if (xml[i + 1] === '/') {
      const son = xml.indexOf('>', i + 2);
      const ad = xml.slice(i + 2, son < 0 ? n : son).trim();
      const k = yigin.findLastIndex((o, derinlik) => derinlik > 0 && o.tag === ad);
      if (k > 0) yigin.length = k;
      i = son < 0 ? n : son + 1;
    } else if (i + 1 >= n || bosluk(xml[i + 1]) || xml[i + 1] === '>') {
      // A lone "<" in the flow is text, not a tag.
      simdiki.text += '<';
      i++;
    } else {
      i = baslangicEtiketiOku(xml, i + 1, simdiki, yigin);
    }
  }
  return kok;
}

/** Reads a start tag from just after "<"; returns the index after its ">". */
function baslangicEtiketiOku(xml: string, i: number, ust: XmlOge, yigin: XmlOge[]): number {
  const n = xml.length;
  let j = i;
  while (j < n && !bosluk(xml[j]) && xml[j] !== '/' && xml[j] !== '>') j++;
  const oge = yeniOge(xml.slice(i, j));
  let bos = false;
  while (j < n && xml[j] !== '>') {
    const c = xml[j];
    if (bosluk(c)) {
      j++;
    } else if (c === '/') {
      bos = true;
      j++;
    } else {
      let k = j;
      while (k < n && !bosluk(xml[k]) && xml[k] !== '=' && xml[k] !== '>' && xml[k] !== '/') k++;
      const ad = xml.slice(j, k);
      while (k < n && bosluk(xml[k])) k++;
      if (xml[k] !== '=') {
        oge.attrs[ad] = '';
        j = k;
        continue;
      }
      k++;
      while (k < n && bosluk(xml[k])) k++;
      const tirnak = xml[k];
      if (tirnak === '"' || tirnak === "'") {
        const son = xml.indexOf(tirnak, k + 1);
        oge.attrs[ad] = varlikCoz(xml.slice(k + 1, son < 0 ? n : son));
        j = son < 0 ? n : son + 1;
      } else {
        let son = k;
        while (son < n && !bosluk(xml[son]) && xml[son] !== '>') son++;
        oge.attrs[ad] = varlikCoz(xml.slice(k, son));
        j = son;
      }
    }
  }
  ust.children.push(oge);
  if (!bos) yigin.push(oge);
  return j + 1;
}

/** The first child with the tag. */
export function child(oge: XmlOge | null | undefined, tag: string): XmlOge | null {
  return oge?.children.find((c) => c.tag === tag) ?? null;
}

export function children(oge: XmlOge, tag: string): XmlOge[] {
  return oge.children.filter((c) => c.tag === tag);
}

/** The attribute as a number when present, non-empty and finite, else the default. */
export function num(oge: XmlOge, ad: string, varsayilan = 0): number {
  return numOrNull(oge, ad) ?? varsayilan;
}

export function numOrNull(oge: XmlOge, ad: string): number | null {
  const deger = oge.attrs[ad];
  if (deger === undefined || deger.trim() === '') return null;
  const sayi = Number(deger);
  return Number.isFinite(sayi) ? sayi : null;
}

/** A flag attribute holds only when it is exactly "true". */
export function flag(oge: XmlOge, ad: string): boolean {
  return oge.attrs[ad] === 'true';
}

/** "100, 50,x" → [100, 50] */
export function spanList(deger: string | undefined): number[] {
  if (!deger) return [];
  return deger
    .split(',')
    .map((s) => s.trim())
    .filter((s) => s !== '')
    .map(Number)
    .filter(Number.isFinite);
}
