-- Örnek veri: the calculators' legal-data set as the application ships it (fee rates, attorney-fee
-- brackets and labour constants are unverified estimates, marked "tahmin" in their source).
-- Generated from web/calculators/builtinLegalData.ts by web/calculators/legalDataSeed.ts; do not
-- edit by hand: change the built-in set and run `npx vitest run calculators/legalDataSeed.test.ts -u` in web/.

INSERT INTO public.legal_holidays (date, name, half, source, verified_at) VALUES
('2026-01-01', 'Yılbaşı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-03-19', 'Ramazan Bayramı arefesi', true, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-03-20', 'Ramazan Bayramı 1. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-03-21', 'Ramazan Bayramı 2. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-03-22', 'Ramazan Bayramı 3. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-04-23', 'Ulusal Egemenlik ve Çocuk Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-01', 'Emek ve Dayanışma Günü', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-19', 'Atatürk’ü Anma, Gençlik ve Spor Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-26', 'Kurban Bayramı arefesi', true, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-27', 'Kurban Bayramı 1. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-28', 'Kurban Bayramı 2. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-29', 'Kurban Bayramı 3. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-05-30', 'Kurban Bayramı 4. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-07-15', 'Demokrasi ve Millî Birlik Günü', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-08-30', 'Zafer Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-10-28', 'Cumhuriyet Bayramı arefesi', true, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2026-10-29', 'Cumhuriyet Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-01-01', 'Yılbaşı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-03-08', 'Ramazan Bayramı arefesi', true, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-03-09', 'Ramazan Bayramı 1. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-03-10', 'Ramazan Bayramı 2. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-03-11', 'Ramazan Bayramı 3. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-04-23', 'Ulusal Egemenlik ve Çocuk Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-05-01', 'Emek ve Dayanışma Günü', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-05-15', 'Kurban Bayramı arefesi', true, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-05-16', 'Kurban Bayramı 1. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-05-17', 'Kurban Bayramı 2. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-05-18', 'Kurban Bayramı 3. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-05-19', 'Atatürk’ü Anma, Gençlik ve Spor Bayramı / Kurban Bayramı 4. gün', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-07-15', 'Demokrasi ve Millî Birlik Günü', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-08-30', 'Zafer Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-10-28', 'Cumhuriyet Bayramı arefesi', true, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL),
('2027-10-29', 'Cumhuriyet Bayramı', false, '2429 sk. ve Diyanet takvimi (örnek veri: uygulamayla gelen küme)', NULL);

INSERT INTO public.legal_fee_rates (year, key, value, source, verified_at) VALUES
(2026, 'karar_orani', 0.06831, 'Harçlar Kanunu Genel Tebliği (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'pesin_orani', 0.25, 'Harçlar Kanunu Genel Tebliği (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'basvurma_harci', 732, 'Harçlar Kanunu Genel Tebliği (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'maktu_karar_harci', 732, 'Harçlar Kanunu Genel Tebliği (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'vekalet_suret_harci', 104, 'Harçlar Kanunu Genel Tebliği (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL);

INSERT INTO public.legal_aaut_tariff (year, step_order, upper_limit, percentage, source, verified_at) VALUES
(2026, 1, 600000, 16, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 2, 1200000, 15, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 3, 2400000, 14, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 4, 3600000, 13, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 5, 5400000, 11, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 6, 7800000, 8, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 7, 10800000, 5, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 8, 14400000, 3, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 9, 18600000, 2, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 10, NULL, 1, 'TBB Avukatlık Asgari Ücret Tarifesi (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL);

INSERT INTO public.legal_interest_rates (type, period_start, period_end, rate, source, verified_at) VALUES
('yasal', '2006-01-01', '2024-05-31', 0.09, '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)', NULL),
('yasal', '2024-06-01', '2026-07-30', 0.24, '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)', NULL),
('yasal', '2026-07-31', NULL, 0.31, '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)', NULL),
('kanuni_temerrut', '2006-01-01', '2024-05-31', 0.09, '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)', NULL),
('kanuni_temerrut', '2024-06-01', '2026-07-30', 0.24, '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)', NULL),
('kanuni_temerrut', '2026-07-31', NULL, 0.31, '3095 sk. m.1 ve yasal faiz oranını belirleyen kararlar (uygulamayla gelen tablo)', NULL),
('avans', '2022-12-31', '2023-06-23', 0.1075, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2023-06-24', '2023-08-31', 0.1675, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2023-09-01', '2023-09-27', 0.2675, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2023-09-28', '2023-10-31', 0.3175, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2023-11-01', '2023-11-30', 0.3675, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2023-12-01', '2023-12-22', 0.4175, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2023-12-23', '2024-03-31', 0.4425, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2024-04-01', '2024-12-27', 0.5175, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2024-12-28', '2025-03-07', 0.4925, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2025-03-08', '2025-09-16', 0.4425, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2025-09-17', '2025-12-19', 0.4225, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('avans', '2025-12-20', NULL, 0.3975, 'TCMB reeskont ve avans faiz oranı duyuruları (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2023-01-01', '2023-06-30', 0.1075, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2023-07-01', '2023-12-31', 0.1675, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2024-01-01', '2024-06-30', 0.4425, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2024-07-01', '2024-12-31', 0.5175, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2025-01-01', '2025-06-30', 0.4925, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2025-07-01', '2025-12-31', 0.4425, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL),
('ticari_temerrut', '2026-01-01', NULL, 0.3975, '3095 sk. m.2/2: TCMB avans oranı, 1 Ocak ve 1 Temmuz itibarıyla (uygulamayla gelen tablo)', NULL);

INSERT INTO public.legal_infaz_rules (effective_year, category, kosullu_orani, denetimli_kapi_ay, legal_ref, notes, source, verified_at) VALUES
(2024, 'genel', 0.5, 12, '5275 sk. m.107/2', '', '5275 sk. (örnek veri: uygulamayla gelen kural)', NULL);

INSERT INTO public.legal_labor_constants (year, key, value, valid_from, source, verified_at) VALUES
(2026, 'aylik_calisma_saati', 225, NULL, 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'fazla_mesai_zam_orani', 0.5, NULL, 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'hafta_tatili_zam_orani', 0.5, NULL, 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'genel_tatil_zam_orani', 1, NULL, 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2024, 'kidem_tavani_30gun', 35058.58, '2024-01-01', 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2024, 'kidem_tavani_30gun', 41828.42, '2024-07-01', 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2025, 'kidem_tavani_30gun', 46655.43, '2025-01-01', 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2025, 'kidem_tavani_30gun', 53919.68, '2025-07-01', 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'kidem_tavani_30gun', 64948.77, '2026-01-01', 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL),
(2026, 'kidem_tavani_30gun', 73729.87, '2026-07-01', 'ÇSGB kıdem tazminatı tavanı ve 4857 sk. (tahmin: uygulamayla gelen değer, doğrulanmadı)', NULL);
