// A school-record form: it opens on the record and, once a save has answered, shows what was
// kept. A number past its limit is sent as the limit, so the form must not go on showing what was
// typed ("50" periods a day kept as 20) until the page is opened again.
import { useCallback, useRef, useState } from 'react';

type Loose = Record<string, unknown>;

export function useSectionForm<F>(school: Loose, formOf: (record: Loose) => F) {
  const opened = useRef<F | null>(null);
  if (opened.current === null) opened.current = formOf(school);
  const [form, setForm] = useState<F>(opened.current);
  /** The form again from the record a save answered with; nothing after a failed save. */
  const showSaved = useCallback(
    (saved: Loose | null) => {
      if (!saved) return;
      const kept = formOf(saved);
      opened.current = kept;
      setForm(kept);
    },
    [formOf],
  );
  return { form, setForm, opened: opened.current, showSaved };
}
