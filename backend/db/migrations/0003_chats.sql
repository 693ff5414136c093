-- Conversations and their messages, owned by their user.
CREATE TABLE public.chats (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id uuid NOT NULL DEFAULT auth.uid() REFERENCES auth.users ON DELETE CASCADE,
  mode text NOT NULL CHECK (mode IN ('sohbet', 'karar', 'mevzuat', 'dilekce', 'sozlesme', 'karsilastir')),
  title text,
  case_file_id uuid,
  last_query text,
  last_filters jsonb NOT NULL DEFAULT '{}',
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  deleted_at timestamptz
);
CREATE INDEX chats_user_updated ON public.chats (user_id, updated_at DESC);
ALTER TABLE public.chats ENABLE ROW LEVEL SECURITY;
CREATE POLICY chats_own ON public.chats FOR ALL TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
GRANT SELECT, DELETE ON public.chats TO authenticated;
GRANT INSERT (id, mode, title, case_file_id, last_query, last_filters),
      UPDATE (mode, title, case_file_id, last_query, last_filters, deleted_at)
  ON public.chats TO authenticated;

-- Lists order by updated_at, so every change moves the conversation up.
CREATE FUNCTION public.touch_updated_at() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.updated_at = now();
  RETURN NEW;
END
$$;
CREATE TRIGGER chats_touch BEFORE UPDATE ON public.chats
  FOR EACH ROW EXECUTE FUNCTION public.touch_updated_at();

CREATE TABLE public.chat_messages (
  id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  chat_id uuid NOT NULL REFERENCES public.chats ON DELETE CASCADE,
  idx integer NOT NULL,
  kind text NOT NULL CHECK (kind IN ('user', 'assistant')),
  text text NOT NULL DEFAULT '',
  status text CHECK (status IN ('streaming', 'done', 'error')),
  error text,
  citations jsonb NOT NULL DEFAULT '[]',
  selected_ids jsonb NOT NULL DEFAULT '[]',
  filter_chips jsonb NOT NULL DEFAULT '[]',
  context_items jsonb NOT NULL DEFAULT '[]',
  meta jsonb NOT NULL DEFAULT '{}',
  created_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (chat_id, idx)
);
ALTER TABLE public.chat_messages ENABLE ROW LEVEL SECURITY;
CREATE POLICY chat_messages_own ON public.chat_messages FOR ALL TO authenticated
  USING (EXISTS (SELECT 1 FROM public.chats c WHERE c.id = chat_id AND c.user_id = auth.uid()))
  WITH CHECK (EXISTS (SELECT 1 FROM public.chats c WHERE c.id = chat_id AND c.user_id = auth.uid()));
GRANT SELECT, INSERT, UPDATE, DELETE ON public.chat_messages TO authenticated;
