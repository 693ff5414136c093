import { strToU8, zipSync } from 'fflate';
import { describe, expect, it } from 'vitest';
import {
  BULLET, argbHex, bulletMarker, child, extractUdfText, num, numberMarker, parseXml, spanList, toAlpha, toRoman,
  udfXmlToText,
} from './index';
import { ornekBaytlar, ornekMetin } from './test-fixtures/ornekler';

const arsivle = (xml: string): Uint8Array => zipSync({ 'content.xml': strToU8(xml) });

describe('parseXml', () => {
  it.each<[string, string, unknown]>([
    ['named and numeric entities', '<a>&amp;&lt;&gt;&quot;&apos;&#351;&#x11F;</a>', '&<>"\'şğ'],
    ['unknown or invalid entities stay as written', '<a>&nbsp; &#xZZ; &#99999999; & x</a>', '&nbsp; &#xZZ; &#99999999; & x'],
    ['CDATA is taken raw', '<a><![CDATA[&amp; <b>]]></a>', '&amp; <b>'],
    ['an unterminated CDATA runs to the end', '<a><![CDATA[yarım kaldı', 'yarım kaldı'],
    ['comments, instructions and declarations are skipped', '<?xml version="1.0"?><!DOCTYPE a><a>x<!-- not -->y</a>', 'xy'],
    ['a lone "<" is text', '<a>3 < 4</a>', '3 < 4'],
  ])('%s', (_ad, xml, metin) => {
    expect(child(parseXml(xml), 'a')?.text).toBe(metin);
  });

  it('reads attributes quoted, unquoted and bare', () => {
    const a = child(parseXml(`<a x="1 &amp; 2" y='tek' z=3 bos w = "4" />`), 'a');
    expect({ ...a?.attrs }).toEqual({ x: '1 & 2', y: 'tek', z: '3', bos: '', w: '4' });
  });

  it('closes elements by the nearest matching end tag and ignores strays', () => {
    const kok = parseXml('<a><b><c>1</b><d/>2</x></a><e/>');
    const a = child(kok, 'a');
    expect(a?.children.map((c) => c.tag)).toEqual(['b', 'd']);
    expect(child(child(a, 'b'), 'c')?.text).toBe('1');
    expect(a?.text).toBe('2');
    expect(kok.children.map((c) => c.tag)).toEqual(['a', 'e']);
  });

  it('reads numbers and span lists', () => {
    const a = child(parseXml('<a n="12.5" bos="" yazi="x" sonsuz="Infinity" />'), 'a');
    expect(a && [num(a, 'n'), num(a, 'bos', 7), num(a, 'yazi', 7), num(a, 'sonsuz'), num(a, 'yok')]).toEqual([12.5, 7, 7, 0, 0]);
    expect(spanList(' 100, 50 ,x,,25')).toEqual([100, 50, 25]);
  });
});

describe('list markers and colours', () => {
  it.each<[string | undefined, number, string]>([
    [undefined, 3, '3.'],
    ['NUMBER_TYPE_NUMBER_PARANTHESE', 2, '2)'],
    ['NUMBER_TYPE_NUMBER_PARANTHESE_2', 2, '2)'],
    ['NUMBER_TYPE_NUMBER_TRE', 4, '4'],
    ['NUMBER_TYPE_ROMAN_BIG_DOT', 1994, 'MCMXCIV.'],
    ['NUMBER_TYPE_ROMAN_SMALL_DOT', 49, 'xlix.'],
    ['NUMBER_TYPE_CHAR_BIG_DOT', 28, 'AB.'],
    ['NUMBER_TYPE_CHAR_BIG_2', 1, 'A.'],
    ['NUMBER_TYPE_CHAR_SMALL_DOT', 26, 'z.'],
    ['NUMBER_TYPE_CHAR_SMALL_PARANTHESE', 27, 'aa)'],
    ['BILINMEYEN', 5, '5.'],
  ])('%s item %i', (tur, n, isaret) => {
    expect(numberMarker(tur, n)).toBe(isaret);
  });

  it('has no numeral for zero or less', () => {
    expect([toRoman(0), toRoman(-3), toAlpha(0), toAlpha(702), toAlpha(703)]).toEqual(['', '', '', 'zz', 'aaa']);
  });

  it('maps bullet kinds, unknown ones to a dot', () => {
    expect(Object.keys(BULLET).map(bulletMarker).join('')).toBe('■□◆◇➢►');
    expect([bulletMarker(undefined), bulletMarker('constructor')]).toEqual(['•', '•']);
  });

  it.each([[-13421773, '#333333'], [-16777216, '#000000'], [-65536, '#ff0000'], [16777215, '#ffffff'], [255, '#0000ff']])(
    'ARGB %i is %s',
    (argb, hex) => expect(argbHex(argb)).toBe(hex),
  );
});

describe('udfXmlToText', () => {
  it('writes headers, lists, tables and footers as lines', () => {
    expect(udfXmlToText(ornekMetin('listeler-tablolar.xml'))).toBe(
      [
        'Başlık satırı', '',
        'i. Birinci madde', 'ii. İkinci madde', '1. Başka liste', 'iii. Üçüncü madde', '➢ Madde işareti', '',
        'Ad\tSoyad Son', '',
        'A | B |', 'C', '  İç tablo', '',
        'Son paragraf', '',
        'Dipnot satırı',
      ].join('\n'),
    );
  });

  it('falls back to the raw text when the paragraphs cover too little of it', () => {
    expect(udfXmlToText(ornekMetin('tasan-konumlar.xml'))).toBe('Birinci satır\nİkinci satır\n');
  });

  it('keeps negative offsets and lengths at zero', () => {
    const xml = '<template><content><![CDATA[Bir\nİki]]></content><elements><paragraph><content startOffset="-5" length="4" /></paragraph><paragraph><content startOffset="4" length="3" /><content startOffset="0" length="-2" /></paragraph></elements></template>';
    expect(udfXmlToText(xml)).toBe('Bir\nİki');
  });

  it('answers the raw text when tables nest too deep to walk', () => {
    const derin = '<table><row><cell>'.repeat(50_000) + '<paragraph><content startOffset="0" length="5"/></paragraph>';
    expect(udfXmlToText(`<template><content><![CDATA[Derin]]></content><elements>${derin}</elements></template>`)).toBe('Derin');
  });

  it('reads documents without a template or without elements', () => {
    expect(udfXmlToText('<content><![CDATA[Düz]]></content><elements><paragraph><content startOffset="0" length="3"/></paragraph></elements>')).toBe('Düz');
    expect(udfXmlToText('<template><content><![CDATA[Sadece metin\n]]></content></template>')).toBe('Sadece metin\n');
  });
});

describe('extractUdfText', () => {
  it('finds content.xml in any folder and any letter case', () => {
    const sonuc = extractUdfText(ornekBaytlar('klasorde.udf'));
    expect(sonuc.tamam && sonuc.metin.split('\n')[2]).toBe('i. Birinci madde');
  });

  it.each<[string, Uint8Array, { tamam: boolean; metin?: string; hata?: string }]>([
    ['a truncated archive', ornekBaytlar('kesik.udf'), { tamam: false, hata: 'UDF dosyası açılamadı (bozuk arşiv olabilir).' }],
    ['bytes that are no archive', strToU8('<template>metin</template>'), { tamam: false, hata: 'UDF dosyası açılamadı (bozuk arşiv olabilir).' }],
    ['an archive without content', ornekBaytlar('iceriksiz.udf'), { tamam: false, hata: 'UDF dosyası okunamadı (dosya bozuk olabilir).' }],
    ['XML cut off mid-paragraph', arsivle(ornekMetin('yarim-kalmis.xml')), { tamam: true, metin: 'Sayın Mahkeme,\nDava dilekçemizin &amp; eklerinin incelenmesini talep ederiz.\n' }],
    ['offsets past the text', arsivle(ornekMetin('tasan-konumlar.xml')), { tamam: true, metin: 'Birinci satır\nİkinci satır\n' }],
    ['content misplaced inside the elements', arsivle('<template><elements><content><![CDATA[Yanlış yerde]]></content></elements></template>'), { tamam: true, metin: 'Yanlış yerde' }],
    ['a content document with no text at all', arsivle('<template><content></content><elements/></template>'), { tamam: false, hata: 'UDF içeriği okunamadı.' }],
  ])('%s', (_ad, baytlar, beklenen) => {
    expect(extractUdfText(baytlar)).toEqual(beklenen);
  });
});
