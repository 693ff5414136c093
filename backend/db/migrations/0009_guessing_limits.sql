-- Limits on guessing: wrong confirmation codes (a code is void after five) and failed
-- password sign-ins (a pause after ten in a row).
ALTER TABLE auth.users ADD COLUMN IF NOT EXISTS confirmation_attempts integer NOT NULL DEFAULT 0;

ALTER TABLE auth.users ADD COLUMN IF NOT EXISTS failed_sign_ins integer NOT NULL DEFAULT 0;
ALTER TABLE auth.users ADD COLUMN IF NOT EXISTS last_failed_sign_in_at timestamptz;
