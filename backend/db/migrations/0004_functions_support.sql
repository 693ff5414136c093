-- Tables the edge functions write.

-- Recovery rows of streamed answers, keyed by the message (or request) id. The backend
-- writes them; the owner reads and deletes them.
CREATE TABLE public.sohbet_kurtarma (
  mesaj_id text PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth.users ON DELETE CASCADE,
  metin text NOT NULL DEFAULT '',
  veri jsonb NOT NULL DEFAULT '{}',
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.sohbet_kurtarma ENABLE ROW LEVEL SECURITY;
CREATE POLICY sohbet_kurtarma_own ON public.sohbet_kurtarma FOR ALL TO authenticated
  USING (user_id = auth.uid());
GRANT SELECT, DELETE ON public.sohbet_kurtarma TO authenticated;

-- Contact-form messages, forwarded to support.
CREATE TABLE public.iletisim_mesajlari (
  id bigserial PRIMARY KEY,
  user_id uuid REFERENCES auth.users ON DELETE SET NULL,
  ad text, email text, konu text,
  mesaj text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.iletisim_mesajlari ENABLE ROW LEVEL SECURITY;

-- Why accounts were closed, with nothing that names the person.
CREATE TABLE public.hesap_silme_nedenleri (
  id bigserial PRIMARY KEY,
  sebep text NOT NULL,
  sebep_not text,
  created_at timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE public.hesap_silme_nedenleri ENABLE ROW LEVEL SECURITY;
