-- The calculators' legal constants (holidays, court fees, attorney-fee brackets, interest
-- periods, execution rules, labour constants) and the user's reminders.
--
-- Every legal row says where its figure comes from (`source`; "tahmin" in it marks an estimate
-- the calculators flag) and when someone last checked it against the official text
-- (`verified_at`, null while nobody has). Signed-in users read the tables whole; only the
-- operators' loaders (the database owner) write them.

CREATE TABLE public.legal_holidays (
  date date PRIMARY KEY,
  name text NOT NULL,
  half boolean NOT NULL DEFAULT false,
  source text NOT NULL,
  verified_at date
);

CREATE TABLE public.legal_fee_rates (
  year integer NOT NULL,
  key text NOT NULL,
  value numeric NOT NULL,
  source text NOT NULL,
  verified_at date,
  PRIMARY KEY (year, key)
);

-- upper_limit null is the open last bracket; percentage is in percent (16 for 16 %).
CREATE TABLE public.legal_aaut_tariff (
  year integer NOT NULL,
  step_order integer NOT NULL,
  upper_limit numeric,
  percentage numeric NOT NULL CHECK (percentage >= 0),
  source text NOT NULL,
  verified_at date,
  PRIMARY KEY (year, step_order)
);

-- rate is a yearly fraction (0.24 for 24 %); period_end null means still in force.
CREATE TABLE public.legal_interest_rates (
  type text NOT NULL,
  period_start date NOT NULL,
  period_end date CHECK (period_end >= period_start),
  rate numeric NOT NULL CHECK (rate >= 0),
  source text NOT NULL,
  verified_at date,
  PRIMARY KEY (type, period_start)
);

CREATE TABLE public.legal_infaz_rules (
  effective_year integer NOT NULL,
  category text NOT NULL,
  kosullu_orani numeric NOT NULL CHECK (kosullu_orani > 0 AND kosullu_orani <= 1),
  denetimli_kapi_ay integer NOT NULL CHECK (denetimli_kapi_ay >= 0),
  legal_ref text NOT NULL,
  notes text NOT NULL DEFAULT '',
  source text NOT NULL,
  verified_at date,
  PRIMARY KEY (effective_year, category)
);

-- The severance ceiling changes twice a year, so one key may have several rows in a year,
-- told apart by valid_from.
CREATE TABLE public.legal_labor_constants (
  id bigserial PRIMARY KEY,
  year integer NOT NULL,
  key text NOT NULL,
  value numeric NOT NULL,
  valid_from date,
  source text NOT NULL,
  verified_at date,
  UNIQUE NULLS NOT DISTINCT (year, key, valid_from)
);

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['legal_holidays', 'legal_fee_rates', 'legal_aaut_tariff', 'legal_interest_rates',
                           'legal_infaz_rules', 'legal_labor_constants'] LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR SELECT TO authenticated USING (true)',
                   t || '_read', t);
    EXECUTE format('GRANT SELECT ON public.%I TO authenticated', t);
  END LOOP;
END
$$;

-- Deadlines, hearings and free reminders, each owned by its user. case_file_id stays a plain
-- column until case files exist.
CREATE TABLE public.reminders (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  case_file_id uuid,
  kind text NOT NULL DEFAULT 'sure',
  label text NOT NULL DEFAULT '',
  note text,
  due_date date NOT NULL,
  due_time time,
  remind_days_before integer NOT NULL DEFAULT 3 CHECK (remind_days_before >= 0),
  rule_id text,
  rule_name text,
  category text,
  legal_ref text,
  start_date date,
  mode text,
  done_at timestamptz,
  source text NOT NULL DEFAULT 'app',
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX reminders_user_due ON public.reminders (user_id, due_date);
ALTER TABLE public.reminders ENABLE ROW LEVEL SECURITY;
CREATE POLICY reminders_own ON public.reminders FOR ALL TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
GRANT SELECT, DELETE ON public.reminders TO authenticated;
GRANT INSERT (id, user_id, case_file_id, kind, label, note, due_date, due_time, remind_days_before,
              rule_id, rule_name, category, legal_ref, start_date, mode, done_at, source, created_at),
      UPDATE (case_file_id, kind, label, note, due_date, due_time, remind_days_before,
              rule_id, rule_name, category, legal_ref, start_date, mode, done_at, source)
  ON public.reminders TO authenticated;
