export { arkaUc, kayitliOturumVar, oturumAnahtari, projeRef, yasakliIsleyicisiniKur, rolIsleyicisiniKur } from './istemci';
export { fonksiyonCagir, fonksiyonAkisi } from './fonksiyon';
export type { CagriSecenekleri, AkisSecenekleri } from './fonksiyon';
export { ArkaUcHatasi, hataCevir, sunucuSorunu } from './hatalar';
export { CerceveOkuyucu, akisiOku, cerceveCoz } from './akis';
export type { AkisOlayi } from './akis';
