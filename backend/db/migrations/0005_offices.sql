-- Offices (büro): one office per user, an owner, admins, members and interns, seats, a join
-- link and join requests. Users change them only through the procedures below, which put
-- their code word at the start of every refusal.

CREATE TABLE public.orgs (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  name text NOT NULL CHECK (length(name) BETWEEN 2 AND 100),
  seat_count integer NOT NULL DEFAULT 5 CHECK (seat_count BETWEEN 1 AND 5),
  owner_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  join_token text NOT NULL UNIQUE DEFAULT replace(gen_random_uuid()::text, '-', ''),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE public.org_members (
  org_id uuid NOT NULL REFERENCES public.orgs ON DELETE CASCADE,
  user_id uuid NOT NULL UNIQUE REFERENCES auth.users ON DELETE CASCADE,
  role text NOT NULL CHECK (role IN ('owner', 'admin', 'uye', 'stajyer')),
  joined_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (org_id, user_id)
);
CREATE TABLE public.org_join_requests (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  org_id uuid NOT NULL REFERENCES public.orgs ON DELETE CASCADE,
  user_id uuid NOT NULL UNIQUE REFERENCES auth.users ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.orgs ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.org_members ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.org_join_requests ENABLE ROW LEVEL SECURITY;

-- The caller's membership (null when none). Used by policies of shared records too.
CREATE FUNCTION public.my_org_id() RETURNS uuid
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT org_id FROM public.org_members WHERE user_id = auth.uid()
$$;
CREATE FUNCTION public.org_my_role() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT role FROM public.org_members WHERE user_id = auth.uid()
$$;
GRANT EXECUTE ON FUNCTION public.my_org_id(), public.org_my_role() TO authenticated;

-- Members see their office and colleagues.
CREATE POLICY orgs_members_read ON public.orgs FOR SELECT TO authenticated USING (id = public.my_org_id());
CREATE POLICY org_members_read ON public.org_members FOR SELECT TO authenticated USING (org_id = public.my_org_id());
GRANT SELECT (id, name, seat_count, owner_id, created_at) ON public.orgs TO authenticated;
GRANT SELECT ON public.org_members TO authenticated;

-- Files shared with an office; the case-file tables replace this when they arrive.
CREATE FUNCTION public.org_shared_file_count(p_org uuid) RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT 0 $$;

CREATE FUNCTION public.org_require_user() RETURNS uuid
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF auth.uid() IS NULL OR coalesce((auth.jwt() ->> 'is_anonymous')::boolean, false) THEN
    RAISE EXCEPTION 'login_required: bu işlem için giriş yapmanız gerekiyor';
  END IF;
  RETURN auth.uid();
END
$$;

-- The caller's membership, refusing non-members and (when asked) non-managers.
CREATE FUNCTION public.org_require_member(p_roles text[] DEFAULT NULL)
RETURNS public.org_members LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members;
BEGIN
  PERFORM public.org_require_user();
  SELECT * INTO m FROM public.org_members WHERE user_id = auth.uid();
  IF NOT FOUND THEN
    RAISE EXCEPTION 'not_in_org: bağlı olduğunuz bir büro yok';
  END IF;
  IF p_roles IS NOT NULL AND NOT m.role = ANY (p_roles) THEN
    RAISE EXCEPTION 'forbidden: bu işlem için büro yöneticisi olmanız gerekiyor';
  END IF;
  RETURN m;
END
$$;

CREATE FUNCTION public.my_can_create_org() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT auth.uid() IS NOT NULL
     AND NOT coalesce((auth.jwt() ->> 'is_anonymous')::boolean, false)
     AND NOT EXISTS (SELECT 1 FROM public.org_members WHERE user_id = auth.uid())
$$;

CREATE FUNCTION public.org_overview() RETURNS jsonb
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
                  'name', u.raw_user_meta_data ->> 'full_name', 'role', x.role,
                  'is_me', x.user_id = auth.uid(), 'joined_at', x.joined_at) ORDER BY x.joined_at), '[]')
                FROM public.org_members x JOIN auth.users u ON u.id = x.user_id WHERE x.org_id = o.id),
    'join_token', CASE WHEN m.role IN ('owner', 'admin', 'uye') THEN o.join_token END,
    'join_requests', CASE WHEN m.role IN ('owner', 'admin') THEN
                 (SELECT coalesce(jsonb_agg(jsonb_build_object(
                    'id', r.id, 'user_id', r.user_id, 'email', u.email,
                    'name', u.raw_user_meta_data ->> 'full_name', 'created_at', r.created_at)
                    ORDER BY r.created_at), '[]')
                  FROM public.org_join_requests r JOIN auth.users u ON u.id = r.user_id
                  WHERE r.org_id = o.id) ELSE '[]'::jsonb END,
    'shared_files', public.org_shared_file_count(o.id));
END
$$;

CREATE FUNCTION public.org_create(p_name text) RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  me uuid := public.org_require_user();
  new_id uuid;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('org-member:' || me::text));
  IF EXISTS (SELECT 1 FROM public.org_members WHERE user_id = me) THEN
    RAISE EXCEPTION 'already_in_org: zaten bir büroya bağlısınız';
  END IF;
  IF length(trim(coalesce(p_name, ''))) < 2 THEN
    RAISE EXCEPTION 'invalid_name: büro adı en az 2 karakter olmalı';
  END IF;
  INSERT INTO public.orgs (name, owner_id) VALUES (left(trim(p_name), 100), me) RETURNING id INTO new_id;
  INSERT INTO public.org_members (org_id, user_id, role) VALUES (new_id, me, 'owner');
  DELETE FROM public.org_join_requests WHERE user_id = me;
  RETURN jsonb_build_object('org_id', new_id);
END
$$;

CREATE FUNCTION public.org_update(p_name text DEFAULT NULL, p_seat_count integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner']);
BEGIN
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

CREATE FUNCTION public.org_delete() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner']);
BEGIN
  -- Memberships and requests go with the office; nobody's own records are touched.
  DELETE FROM public.orgs WHERE id = m.org_id;
END
$$;

CREATE FUNCTION public.org_leave() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member();
BEGIN
  IF m.role = 'owner' THEN
    RAISE EXCEPTION 'owner_cannot_leave: büro sahibi bürodan ayrılamaz';
  END IF;
  DELETE FROM public.org_members WHERE user_id = m.user_id;
END
$$;

CREATE FUNCTION public.org_target(p_org uuid, p_user uuid) RETURNS public.org_members
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  t public.org_members;
BEGIN
  SELECT * INTO t FROM public.org_members WHERE org_id = p_org AND user_id = p_user;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'not_a_member: kişi bu büronun üyesi değil';
  END IF;
  RETURN t;
END
$$;

CREATE FUNCTION public.org_set_role(p_user uuid, p_role text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner', 'admin']);
  t public.org_members := public.org_target(m.org_id, p_user);
BEGIN
  IF p_role IS NULL OR p_role NOT IN ('uye', 'stajyer', 'admin') THEN
    RAISE EXCEPTION 'invalid_role: geçersiz rol';
  END IF;
  IF t.role = 'owner' THEN
    RAISE EXCEPTION 'cannot_change_owner: büro sahibinin rolü değiştirilemez';
  END IF;
  UPDATE public.org_members SET role = p_role WHERE user_id = p_user;
END
$$;

CREATE FUNCTION public.org_remove_member(p_user uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner', 'admin']);
  t public.org_members;
BEGIN
  IF p_user = m.user_id THEN
    RAISE EXCEPTION 'use_leave: kendinizi çıkarmak için bürodan ayrılın';
  END IF;
  t := public.org_target(m.org_id, p_user);
  IF t.role = 'owner' THEN
    RAISE EXCEPTION 'cannot_remove_owner: büro sahibi çıkarılamaz';
  END IF;
  DELETE FROM public.org_members WHERE user_id = p_user;
END
$$;

CREATE FUNCTION public.org_transfer_ownership(p_user uuid) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner']);
BEGIN
  IF p_user = m.user_id THEN
    RAISE EXCEPTION 'already_owner: zaten büro sahibisiniz';
  END IF;
  PERFORM public.org_target(m.org_id, p_user);
  UPDATE public.org_members SET role = 'admin' WHERE user_id = m.user_id;
  UPDATE public.org_members SET role = 'owner' WHERE user_id = p_user;
  UPDATE public.orgs SET owner_id = p_user WHERE id = m.org_id;
END
$$;

CREATE FUNCTION public.org_join_link_rotate() RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner']);
  token text := replace(gen_random_uuid()::text, '-', '');
BEGIN
  UPDATE public.orgs SET join_token = token WHERE id = m.org_id;
  RETURN jsonb_build_object('token', token);
END
$$;

CREATE FUNCTION public.org_join_peek(p_token text) RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce((SELECT jsonb_build_object('ok', true, 'org_name', name)
                   FROM public.orgs WHERE join_token = p_token),
                  jsonb_build_object('ok', false, 'org_name', NULL))
$$;

CREATE FUNCTION public.org_join_pending_count() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT count(*)::integer FROM public.org_join_requests r
  JOIN public.org_members m ON m.org_id = r.org_id
  WHERE m.user_id = auth.uid() AND m.role IN ('owner', 'admin')
$$;

CREATE FUNCTION public.org_my_join_request() RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT jsonb_build_object('org_name', o.name, 'created_at', r.created_at)
  FROM public.org_join_requests r JOIN public.orgs o ON o.id = r.org_id
  WHERE r.user_id = auth.uid()
$$;

-- Used by the invitation function: ask to join through a link.
CREATE FUNCTION public.org_join_request(p_token text) RETURNS jsonb
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  me uuid := public.org_require_user();
  o public.orgs;
  mine uuid;
BEGIN
  SELECT * INTO o FROM public.orgs WHERE join_token = p_token;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'invalid_link: davet linki geçersiz';
  END IF;
  SELECT org_id INTO mine FROM public.org_members WHERE user_id = me;
  IF mine = o.id THEN
    RETURN jsonb_build_object('status', 'zaten_uye', 'orgName', o.name);
  ELSIF mine IS NOT NULL THEN
    RAISE EXCEPTION 'already_in_org: zaten bir büroya bağlısınız';
  END IF;
  INSERT INTO public.org_join_requests (org_id, user_id) VALUES (o.id, me)
  ON CONFLICT (user_id) DO UPDATE SET org_id = EXCLUDED.org_id, created_at = now();
  RETURN jsonb_build_object('orgName', o.name);
END
$$;

-- Used by the invitation function: approve or refuse a join request.
CREATE FUNCTION public.org_answer_request(p_id uuid, p_accept boolean, p_role text DEFAULT 'uye')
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

-- Used by the invitation function: the link a member may mail out.
CREATE FUNCTION public.org_invite_token() RETURNS jsonb
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  m public.org_members := public.org_require_member(ARRAY['owner', 'admin', 'uye']);
BEGIN
  RETURN (SELECT jsonb_build_object('token', join_token, 'org_name', name) FROM public.orgs WHERE id = m.org_id);
END
$$;

GRANT EXECUTE ON FUNCTION
  public.my_can_create_org(), public.org_overview(), public.org_create(text),
  public.org_update(text, integer), public.org_delete(), public.org_leave(),
  public.org_set_role(uuid, text), public.org_remove_member(uuid),
  public.org_transfer_ownership(uuid), public.org_join_link_rotate(),
  public.org_join_pending_count(), public.org_my_join_request(),
  public.org_join_request(text), public.org_answer_request(uuid, boolean, text),
  public.org_invite_token()
  TO authenticated;
GRANT EXECUTE ON FUNCTION public.org_join_peek(text) TO anon, authenticated;
-- The helpers run only inside the procedures above (as their owner); callers get no grant.
