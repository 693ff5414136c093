-- Public legal sources: statute articles with their history, court decisions with their
-- citations, and Official Gazette items with the statutes they touch. Signed-in users read
-- them; only the operators' loaders (the database owner) write. Gazette dismissals are per user.

-- Article numbers are text ("6/A", "Geçici 1"); this collation sorts their digits as numbers,
-- so article 2 comes before article 10.
CREATE COLLATION public.madde_sirasi (provider = icu, locale = 'tr-u-kn-true');

CREATE TABLE public.statutes (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  law_code text,
  law_number text NOT NULL,
  law_name text NOT NULL,
  article_number text COLLATE public.madde_sirasi NOT NULL,
  text text NOT NULL,
  source_url text,
  status text NOT NULL DEFAULT 'yururlukte',
  metin_tarihi date,
  search_vector tsvector GENERATED ALWAYS AS
    (to_tsvector('simple', coalesce(law_name, '') || ' ' || text)) STORED,
  UNIQUE (law_number, article_number)
);
CREATE INDEX statutes_code_article ON public.statutes (law_code, article_number);
CREATE INDEX statutes_search ON public.statutes USING gin (search_vector);

CREATE TABLE public.statute_versions (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  statute_id uuid NOT NULL REFERENCES public.statutes ON DELETE CASCADE,
  version_no integer NOT NULL,
  text text NOT NULL,
  captured_at timestamptz NOT NULL DEFAULT now(),
  note text,
  UNIQUE (statute_id, version_no)
);

CREATE TABLE public.statute_amendments (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  statute_id uuid REFERENCES public.statutes ON DELETE SET NULL,
  law_number text NOT NULL,
  law_code text,
  article_number text COLLATE public.madde_sirasi,
  change_kind text,
  change_date date,
  amending_law_no text,
  raw text
);
CREATE INDEX statute_amendments_law ON public.statute_amendments (law_number, change_date);
CREATE INDEX statute_amendments_statute ON public.statute_amendments (statute_id);

CREATE TABLE public.court_decisions (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  court text NOT NULL,
  chamber text,
  case_number text,
  case_date date,
  title text,
  content text NOT NULL DEFAULT '',
  summary text,
  legal_principle text,
  category text,
  keywords text[] NOT NULL DEFAULT '{}',
  cited_laws text[] NOT NULL DEFAULT '{}',
  outcome text,
  source_url text,
  source_name text
);
CREATE INDEX court_decisions_court_date ON public.court_decisions (court, case_date DESC);

-- The default names of these keys are the ones clients use to pick a direction.
CREATE TABLE public.decision_citations (
  citing_id uuid NOT NULL REFERENCES public.court_decisions ON DELETE CASCADE,
  cited_id uuid NOT NULL REFERENCES public.court_decisions ON DELETE CASCADE,
  paragraphs integer[] NOT NULL DEFAULT '{}',
  PRIMARY KEY (citing_id, cited_id)
);
CREATE INDEX decision_citations_cited ON public.decision_citations (cited_id);

CREATE TABLE public.rg_items (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  rg_date date NOT NULL,
  rg_no text NOT NULL,
  title text NOT NULL,
  url text,
  category text NOT NULL
);
CREATE INDEX rg_items_date ON public.rg_items (rg_date DESC);

CREATE TABLE public.rg_item_statutes (
  id bigserial PRIMARY KEY,
  item_id uuid NOT NULL REFERENCES public.rg_items ON DELETE CASCADE,
  law_number text NOT NULL,
  law_code text,
  law_name text,
  article_number text COLLATE public.madde_sirasi,
  change_kind text,
  excerpt text,
  statute_id uuid REFERENCES public.statutes ON DELETE SET NULL
);
CREATE INDEX rg_item_statutes_item ON public.rg_item_statutes (item_id);
CREATE INDEX rg_item_statutes_law ON public.rg_item_statutes (law_number);

-- Read-only for every signed-in user (anonymous sign-ins included), closed to the public key.
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['statutes', 'statute_versions', 'statute_amendments', 'court_decisions',
                           'decision_citations', 'rg_items', 'rg_item_statutes'] LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR SELECT TO authenticated USING (true)',
                   t || '_read', t);
    EXECUTE format('GRANT SELECT ON public.%I TO authenticated', t);
  END LOOP;
END
$$;

-- A dismissal twice is a unique violation (23505), which the client takes as done.
CREATE TABLE public.rg_alert_dismissals (
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  item_id uuid NOT NULL REFERENCES public.rg_items ON DELETE CASCADE,
  dismissed_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, item_id)
);
ALTER TABLE public.rg_alert_dismissals ENABLE ROW LEVEL SECURITY;
CREATE POLICY rg_alert_dismissals_own ON public.rg_alert_dismissals FOR ALL TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
GRANT SELECT, DELETE ON public.rg_alert_dismissals TO authenticated;
GRANT INSERT (item_id) ON public.rg_alert_dismissals TO authenticated;

-- How many decisions cite each of the given ones; decisions nobody cites are left out.
CREATE FUNCTION public.citation_counts(p_ids uuid[])
RETURNS TABLE (cited_id uuid, cnt bigint) LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
  SELECT c.cited_id, count(*) FROM public.decision_citations c
  WHERE c.cited_id = ANY(p_ids)
  GROUP BY c.cited_id
$$;
REVOKE EXECUTE ON FUNCTION public.citation_counts(uuid[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.citation_counts(uuid[]) TO authenticated;
