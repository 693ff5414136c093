-- Offices and the account: races in the seat and membership checks, the member name the
-- settings show, an office that outlives its owner's account, and the stored documents of
-- the personal-data package.

-- The seat count is checked against the members while the office row is locked, as approvals
-- lock it, so a lower count and an approval cannot both pass on stale figures.
CREATE OR REPLACE FUNCTION public.org_update(p_name text DEFAULT NULL, p_seat_count integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner']);
BEGIN
  PERFORM 1 FROM public.orgs WHERE id = m.org_id FOR UPDATE;
  IF p_seat_count IS NOT NULL THEN
    IF p_seat_count > 5 THEN
      RAISE EXCEPTION 'seat_cap: en çok 5 koltuk açılabilir';
    END IF;
    IF p_seat_count < greatest(1, (SELECT count(*) FROM public.org_members WHERE org_id = m.org_id)) THEN
      RAISE EXCEPTION 'seats_below_members: koltuk sayısı üye sayısının altına inemez';
    END IF;
    UPDATE public.orgs SET seat_count = p_seat_count WHERE id = m.org_id;
  END IF;
  IF p_name IS NOT NULL THEN
    IF length(trim(p_name)) < 2 THEN
      RAISE EXCEPTION 'invalid_name: büro adı en az 2 karakter olmalı';
    END IF;
    UPDATE public.orgs SET name = left(trim(p_name), 100) WHERE id = m.org_id;
  END IF;
END
$$;

-- Approving takes the requester's membership lock (the one org_create takes), so a requester
-- who founds an office at the same moment gets already_in_org, not a duplicate-key failure.
CREATE OR REPLACE FUNCTION public.org_answer_request(p_id uuid, p_accept boolean, p_role text DEFAULT 'uye')
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner', 'admin']);
  r public.org_join_requests;
BEGIN
  SELECT * INTO r FROM public.org_join_requests WHERE id = p_id AND org_id = m.org_id FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'invalid_link: katılma isteği bulunamadı';
  END IF;
  IF p_accept THEN
    IF coalesce(p_role, 'uye') NOT IN ('uye', 'stajyer', 'admin') THEN
      RAISE EXCEPTION 'invalid_role: geçersiz rol';
    END IF;
    PERFORM 1 FROM public.orgs WHERE id = m.org_id FOR UPDATE;
    PERFORM pg_advisory_xact_lock(hashtext('org-member:' || r.user_id::text));
    IF (SELECT count(*) FROM public.org_members WHERE org_id = m.org_id)
       >= (SELECT seat_count FROM public.orgs WHERE id = m.org_id) THEN
      RAISE EXCEPTION 'no_seat: boş koltuk kalmadı';
    END IF;
    IF EXISTS (SELECT 1 FROM public.org_members WHERE user_id = r.user_id) THEN
      RAISE EXCEPTION 'already_in_org: kişi zaten bir büroya bağlı';
    END IF;
    INSERT INTO public.org_members (org_id, user_id, role) VALUES (m.org_id, r.user_id, coalesce(p_role, 'uye'));
  END IF;
  DELETE FROM public.org_join_requests WHERE id = p_id;
END
$$;

-- The display name: accounts carry it as full_name, some (Google) as name.
CREATE OR REPLACE FUNCTION public.org_overview() RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members;
  o public.orgs;
BEGIN
  SELECT * INTO m FROM public.org_members WHERE user_id = auth.uid();
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT * INTO o FROM public.orgs WHERE id = m.org_id;
  RETURN jsonb_build_object(
    'org', jsonb_build_object('id', o.id, 'name', o.name, 'seat_count', o.seat_count,
                              'is_owner', o.owner_id = auth.uid(), 'my_role', m.role),
    'members', (SELECT coalesce(jsonb_agg(jsonb_build_object(
                  'user_id', x.user_id, 'email', u.email,
                  'name', coalesce(u.raw_user_meta_data ->> 'full_name', u.raw_user_meta_data ->> 'name'),
                  'role', x.role, 'is_me', x.user_id = auth.uid(), 'joined_at', x.joined_at)
                  ORDER BY x.joined_at), '[]')
                FROM public.org_members x JOIN auth.users u ON u.id = x.user_id WHERE x.org_id = o.id),
    'join_token', CASE WHEN m.role IN ('owner', 'admin', 'uye') THEN o.join_token END,
    'join_requests', CASE WHEN m.role IN ('owner', 'admin') THEN
                 (SELECT coalesce(jsonb_agg(jsonb_build_object(
                    'id', r.id, 'user_id', r.user_id, 'email', u.email,
                    'name', coalesce(u.raw_user_meta_data ->> 'full_name', u.raw_user_meta_data ->> 'name'),
                    'created_at', r.created_at)
                    ORDER BY r.created_at), '[]')
                  FROM public.org_join_requests r JOIN auth.users u ON u.id = r.user_id
                  WHERE r.org_id = o.id) ELSE '[]'::jsonb END,
    'shared_files', public.org_shared_file_count(o.id));
END
$$;

-- Before an owner's account is deleted: the office passes to an administrator, else to the
-- longest-standing member, so colleagues keep their office. An office with nobody else in it
-- goes with the account. Called by the account-deletion function only.
CREATE FUNCTION public.org_owner_departs(p_user uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  o public.orgs;
  heir uuid;
BEGIN
  SELECT * INTO o FROM public.orgs WHERE owner_id = p_user FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  SELECT user_id INTO heir FROM public.org_members
  WHERE org_id = o.id AND user_id <> p_user
  ORDER BY (role = 'admin') DESC, (role = 'uye') DESC, joined_at, user_id
  LIMIT 1;
  IF heir IS NULL THEN
    DELETE FROM public.orgs WHERE id = o.id;
    RETURN;
  END IF;
  UPDATE public.org_members SET role = 'owner' WHERE user_id = heir;
  UPDATE public.orgs SET owner_id = heir WHERE id = o.id;
END
$$;

-- The caller's stored files for the personal-data package: the object name, and where a case
-- document points at it, the document's name and its case file's name. The case-file tables
-- come later, so they are looked up by name when present.
CREATE FUNCTION public.veri_paketi_belgeleri()
RETURNS TABLE (nesne text, dosya text, ad text)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'login_required: bu işlem için giriş yapmanız gerekiyor';
  END IF;
  IF to_regclass('public.case_documents') IS NOT NULL AND to_regclass('public.case_files') IS NOT NULL THEN
    RETURN QUERY EXECUTE
      'SELECT o.name, f.name::text, coalesce(d.name, regexp_replace(o.name, ''^.*/'', ''''))::text
       FROM storage.objects o
       LEFT JOIN LATERAL (SELECT x.name, x.case_file_id FROM public.case_documents x
                          WHERE x.storage_path = o.name ORDER BY x.created_at LIMIT 1) d ON true
       LEFT JOIN public.case_files f ON f.id = d.case_file_id
       WHERE o.owner = $1 AND o.bucket_id = ''case-docs''
       ORDER BY o.created_at, o.name'
      USING auth.uid();
  ELSE
    RETURN QUERY
      SELECT o.name, NULL::text, regexp_replace(o.name, '^.*/', '')
      FROM storage.objects o
      WHERE o.owner = auth.uid() AND o.bucket_id = 'case-docs'
      ORDER BY o.created_at, o.name;
  END IF;
END
$$;
GRANT EXECUTE ON FUNCTION public.veri_paketi_belgeleri() TO authenticated;
