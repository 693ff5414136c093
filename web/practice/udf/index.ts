export { parseXml, child, children, num, numOrNull, flag, spanList } from './xmlOkuyucu';
export type { XmlOge } from './xmlOkuyucu';
export { numberMarker, bulletMarker, BULLET, argbHex, toRoman, toAlpha } from './listeIsaretleri';
export { udfArsiviniAc, udfArsiviYaz } from './kapsayici';
export type { UdfArsivi } from './kapsayici';
export { udfXmlToText, extractUdfText } from './metinCikarici';
export type { UdfMetinSonucu } from './metinCikarici';
export { renderUdfXml, renderUdfPrintHtml } from './sayfaCizici';
export { buildUdfContentXml, buildUdfBytes, buildUdfBlob, exportDraftAsUdf } from './icerikYazici';
