-- Account foundation: consents, devices, account standing, address checks, usage events,
-- source attribution and connector keys. Every table is owned per user through RLS.

-- Consents: written only through set_consent, read by their owner.
CREATE TABLE public.user_consents (
  id bigserial PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  kind text NOT NULL CHECK (kind IN ('terms', 'kvkk_notice', 'transfer_abroad', 'mcp_dis_asistan')),
  version text NOT NULL CHECK (length(version) <= 20),
  granted boolean NOT NULL,
  granted_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (user_id, kind, version)
);
ALTER TABLE public.user_consents ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_consents_own ON public.user_consents FOR SELECT TO authenticated
  USING (user_id = auth.uid());
GRANT SELECT ON public.user_consents TO authenticated;

CREATE FUNCTION public.set_consent(p_kind text, p_version text, p_granted boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'login_required: oturum açmanız gerekiyor';
  END IF;
  INSERT INTO public.user_consents (user_id, kind, version, granted, granted_at)
  VALUES (auth.uid(), p_kind, p_version, p_granted, now())
  ON CONFLICT (user_id, kind, version)
  DO UPDATE SET granted = EXCLUDED.granted, granted_at = now();
END
$$;
GRANT EXECUTE ON FUNCTION public.set_consent(text, text, boolean) TO authenticated;

-- Devices a user signed in from.
CREATE TABLE public.user_devices (
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  device_id uuid NOT NULL,
  first_seen_at timestamptz NOT NULL DEFAULT now(),
  last_seen_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, device_id)
);
ALTER TABLE public.user_devices ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_devices_own ON public.user_devices FOR SELECT TO authenticated
  USING (user_id = auth.uid());
GRANT SELECT ON public.user_devices TO authenticated;

CREATE FUNCTION public.register_device(p_device_id uuid)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'login_required: oturum açmanız gerekiyor';
  END IF;
  INSERT INTO public.user_devices (user_id, device_id) VALUES (auth.uid(), p_device_id)
  ON CONFLICT (user_id, device_id) DO UPDATE SET last_seen_at = now();
END
$$;
GRANT EXECUTE ON FUNCTION public.register_device(uuid) TO authenticated;

-- Account standing, set by operators: suspended (askida) or closing (kapatilacak).
CREATE TABLE public.hesap_durumlari (
  user_id uuid PRIMARY KEY REFERENCES auth.users ON DELETE CASCADE,
  durum text NOT NULL CHECK (durum IN ('askida', 'kapatilacak')),
  neden text,
  askida_at timestamptz NOT NULL DEFAULT now(),
  kalici_at date,
  yasakli boolean NOT NULL DEFAULT false
);
ALTER TABLE public.hesap_durumlari ENABLE ROW LEVEL SECURITY;

CREATE FUNCTION public.hesap_durumum()
RETURNS jsonb LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE h.durum
           WHEN 'askida' THEN jsonb_build_object('durum', 'askida', 'neden', h.neden,
                                                 'askida_at', h.askida_at)
           ELSE jsonb_build_object('durum', 'kapatilacak', 'kalici_at', h.kalici_at,
                                   'yasakli', h.yasakli)
         END
  FROM public.hesap_durumlari h
  WHERE h.user_id = auth.uid()
$$;
GRANT EXECUTE ON FUNCTION public.hesap_durumum() TO authenticated;

-- A suspended or closing account may not create connector keys (and other writes that check).
CREATE FUNCTION public.hesap_acik() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT NOT EXISTS (SELECT 1 FROM public.hesap_durumlari WHERE user_id = auth.uid())
$$;
GRANT EXECUTE ON FUNCTION public.hesap_acik() TO authenticated;

-- Address checks, callable before sign-up.
CREATE TABLE public.gecici_posta_alanlari (alan text PRIMARY KEY);
CREATE TABLE public.yasakli_adresler (email text PRIMARY KEY);
ALTER TABLE public.gecici_posta_alanlari ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.yasakli_adresler ENABLE ROW LEVEL SECURITY;
INSERT INTO public.gecici_posta_alanlari (alan) VALUES
  ('mailinator.com'), ('guerrillamail.com'), ('10minutemail.com'), ('tempmail.com'),
  ('yopmail.com'), ('trashmail.com'), ('sharklasers.com'), ('getnada.com');

CREATE FUNCTION public.email_domain_blocked(p_email text)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.gecici_posta_alanlari
                 WHERE alan = lower(split_part(trim(p_email), '@', 2)))
$$;
CREATE FUNCTION public.email_kayit_yasakli(p_email text)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM public.yasakli_adresler WHERE email = lower(trim(p_email)))
$$;
GRANT EXECUTE ON FUNCTION public.email_domain_blocked(text), public.email_kayit_yasakli(text)
  TO anon, authenticated;

-- Usage events: insert-only for signed-in users with an address; nobody reads them back.
CREATE TABLE public.client_events (
  id bigserial PRIMARY KEY,
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  event text NOT NULL CHECK (length(event) BETWEEN 1 AND 64),
  props jsonb NOT NULL DEFAULT '{}' CHECK (jsonb_typeof(props) = 'object'),
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.client_events ENABLE ROW LEVEL SECURITY;
CREATE POLICY client_events_insert ON public.client_events FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND coalesce((auth.jwt() ->> 'is_anonymous')::boolean, false) = false);
GRANT INSERT (event, props) ON public.client_events TO authenticated;

-- Source attribution.
CREATE TABLE public.reklam_gelisleri (
  id bigserial PRIMARY KEY,
  kaynak text, kanal text, kampanya text, uygulama text, sayfa text, mobil boolean,
  user_id uuid REFERENCES auth.users ON DELETE SET NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.reklam_gelisleri ENABLE ROW LEVEL SECURITY;
CREATE TABLE public.reklam_baglantilari (
  user_id uuid PRIMARY KEY REFERENCES auth.users ON DELETE CASCADE,
  kaynak text, kanal text, kampanya text,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.reklam_baglantilari ENABLE ROW LEVEL SECURITY;

CREATE FUNCTION public.reklam_gelis_kaydet(p_kaynak text DEFAULT NULL, p_kanal text DEFAULT NULL,
  p_kampanya text DEFAULT NULL, p_uygulama text DEFAULT NULL, p_sayfa text DEFAULT NULL,
  p_mobil boolean DEFAULT NULL)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO public.reklam_gelisleri (kaynak, kanal, kampanya, uygulama, sayfa, mobil, user_id)
  VALUES (left(p_kaynak, 40), left(p_kanal, 40), left(p_kampanya, 40), left(p_uygulama, 20),
          left(p_sayfa, 80), p_mobil, auth.uid())
$$;
GRANT EXECUTE ON FUNCTION public.reklam_gelis_kaydet(text, text, text, text, text, boolean)
  TO anon, authenticated;

CREATE FUNCTION public.reklam_kaynagi_bagla(p_kaynak text DEFAULT NULL, p_kanal text DEFAULT NULL,
  p_kampanya text DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF auth.uid() IS NULL THEN
    RAISE EXCEPTION 'login_required: oturum açmanız gerekiyor';
  END IF;
  INSERT INTO public.reklam_baglantilari (user_id, kaynak, kanal, kampanya)
  VALUES (auth.uid(), left(p_kaynak, 40), left(p_kanal, 40), left(p_kampanya, 40))
  ON CONFLICT (user_id) DO NOTHING;
END
$$;
GRANT EXECUTE ON FUNCTION public.reklam_kaynagi_bagla(text, text, text) TO authenticated;

-- Connector keys: one per account, only the hash is kept.
CREATE TABLE public.mcp_keys (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  key_hash text NOT NULL UNIQUE CHECK (key_hash ~ '^[0-9a-f]{64}$'),
  key_prefix text NOT NULL CHECK (length(key_prefix) <= 20),
  label text,
  created_at timestamptz NOT NULL DEFAULT now(),
  last_used_at timestamptz,
  revoked_at timestamptz,
  used_day date,
  used_today integer NOT NULL DEFAULT 0,
  last_client text,
  last_client_version text,
  last_connected_at timestamptz
);
CREATE INDEX mcp_keys_user ON public.mcp_keys (user_id);
ALTER TABLE public.mcp_keys ENABLE ROW LEVEL SECURITY;
CREATE POLICY mcp_keys_read ON public.mcp_keys FOR SELECT TO authenticated
  USING (user_id = auth.uid());
CREATE POLICY mcp_keys_insert ON public.mcp_keys FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND public.hesap_acik());
CREATE POLICY mcp_keys_delete ON public.mcp_keys FOR DELETE TO authenticated
  USING (user_id = auth.uid());
GRANT SELECT, DELETE ON public.mcp_keys TO authenticated;
GRANT INSERT (user_id, key_hash, key_prefix, label) ON public.mcp_keys TO authenticated;

CREATE FUNCTION public.mcp_keys_one_per_user() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  -- A row for someone else is refused by the row policy; say nothing about their keys.
  IF NEW.user_id IS DISTINCT FROM auth.uid() AND auth.role() <> 'service_role' THEN
    RETURN NEW;
  END IF;
  -- Serialises concurrent inserts of the same user.
  PERFORM pg_advisory_xact_lock(hashtext('mcp_keys:' || NEW.user_id::text));
  IF EXISTS (SELECT 1 FROM public.mcp_keys WHERE user_id = NEW.user_id) THEN
    RAISE EXCEPTION 'mcp_key_limit: hesap başına tek anahtar oluşturulabilir';
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER mcp_keys_one_per_user BEFORE INSERT ON public.mcp_keys
  FOR EACH ROW EXECUTE FUNCTION public.mcp_keys_one_per_user();

CREATE TABLE public.mcp_clients (
  id bigserial PRIMARY KEY,
  key_id uuid NOT NULL REFERENCES public.mcp_keys ON DELETE CASCADE,
  client_name text NOT NULL,
  client_version text,
  first_seen_at timestamptz NOT NULL DEFAULT now(),
  last_seen_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.mcp_clients ENABLE ROW LEVEL SECURITY;
CREATE POLICY mcp_clients_read ON public.mcp_clients FOR SELECT TO authenticated
  USING (EXISTS (SELECT 1 FROM public.mcp_keys k WHERE k.id = key_id AND k.user_id = auth.uid()));
GRANT SELECT ON public.mcp_clients TO authenticated;
