-- Who may join a channel, decided in the schema next to the other access rules and asked
-- under the joining user's own role. The account channel `hesap:<id>` belongs to that user;
-- other channels are open to signed-in users until the feature that owns them narrows this
-- (for example case-file channels to those who may read the case file).
CREATE FUNCTION public.realtime_can_join(p_topic text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT CASE
    WHEN auth.uid() IS NULL THEN false
    WHEN p_topic LIKE 'hesap:%' THEN substr(p_topic, 7) = auth.uid()::text
    ELSE true
  END
$$;
GRANT EXECUTE ON FUNCTION public.realtime_can_join(text) TO authenticated;
