-- The personal-data package: the caller's own rows of one of the exported tables. Tables
-- that do not exist yet answer an empty list; the name is checked against a fixed list
-- before it is quoted into the statement.
CREATE FUNCTION public.kvkk_disa_aktar(p_tablo text) RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = public, pg_temp AS $$
DECLARE
  rows jsonb;
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'login_required: bu işlem için giriş yapmanız gerekiyor';
  END IF;
  IF p_tablo IS NULL OR p_tablo NOT IN (
       'case_files', 'case_documents', 'case_ai_log', 'chats', 'chat_messages',
       'saved_decisions', 'saved_statutes', 'saved_searches', 'saved_analyses',
       'saved_site_reports', 'sohbet_ekleri', 'reminders', 'playbooks', 'user_consents',
       'pii_map', 'uyap_kayitlari', 'dilekce_stilleri') THEN
    RAISE EXCEPTION 'invalid_table: bu tablo dışa aktarılmaz';
  END IF;
  IF to_regclass(format('public.%I', p_tablo)) IS NULL THEN
    RETURN '[]'::jsonb;
  END IF;
  IF p_tablo = 'chat_messages' THEN
    SELECT coalesce(jsonb_agg(to_jsonb(m) ORDER BY m.chat_id, m.idx), '[]') INTO rows
    FROM public.chat_messages m JOIN public.chats c ON c.id = m.chat_id
    WHERE c.user_id = auth.uid();
  ELSIF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'public' AND table_name = p_tablo AND column_name = 'user_id') THEN
    -- Own rows only, even where row policies also show office-shared ones.
    EXECUTE format('SELECT coalesce(jsonb_agg(to_jsonb(t)), ''[]'') FROM public.%I t WHERE t.user_id = $1', p_tablo)
      INTO rows USING auth.uid();
  ELSE
    RAISE EXCEPTION 'unsupported_table: % tablosunda sahip sütunu yok', p_tablo;
  END IF;
  RETURN rows;
END
$$;
GRANT EXECUTE ON FUNCTION public.kvkk_disa_aktar(text) TO authenticated;
