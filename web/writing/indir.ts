/** "dilekce" → "dilekce.docx"; a name already carrying the extension keeps it. */
export function uzantiliAd(ad: string, uzanti: string): string {
  return ad.toLowerCase().endsWith(uzanti.toLowerCase()) ? ad : ad + uzanti;
}

/** Hands a file to the browser as a download through a short-lived object URL. */
export function dosyaIndir(icerik: Blob, ad: string): void {
  const url = URL.createObjectURL(icerik);
  const baglanti = document.createElement('a');
  baglanti.href = url;
  baglanti.download = ad;
  baglanti.style.display = 'none';
  document.body.appendChild(baglanti);
  baglanti.click();
  baglanti.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
