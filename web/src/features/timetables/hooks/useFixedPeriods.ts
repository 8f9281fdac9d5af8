// The Fixed Periods page's state: the chosen category, the saved and working lists, the draft
// in storage, and the two saves.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import {
  MODIFY_TIMETABLE_CONSTRAINT,
  MODIFY_TIMETABLE_CONSTRAINTS,
} from '../api/timetableDocuments';
import { useNotify } from '@/ui/kit';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { graphQLErrorText } from '@/ui/data/serverErrorText';
import { firstUntimed, newWeek, prepareWeek, sameWeek, type Week } from '../periodWeek';
import {
  periodStorage,
  weekOf,
  withWeek,
  type CategoryWeek,
  type PeriodStorage,
} from '../periodStorage';
import { titleCase } from '@tvh/common/naming/textCase';

export const CONNECTION_FAILURE =
  'Could not connect to database. Check your internet connection and try again';

const savedText = (enforce: boolean) =>
  enforce
    ? 'Periods saved. Class timetables built on them have been updated.'
    : 'Periods saved. Class teachers have been asked to accept the changes.';

function failureText(err: unknown): string {
  const e = err as { graphQLErrors?: Array<{ message?: string }> } | null;
  const server = e?.graphQLErrors?.[0]?.message;
  if (server) return server;
  const network = (err as { networkError?: unknown } | null)?.networkError;
  if (network) return CONNECTION_FAILURE;
  return graphQLErrorText(err) ?? CONNECTION_FAILURE;
}

/** The list with the record in place of its category's entry, or appended. */
function replaceEntry(list: readonly CategoryWeek[], record: CategoryWeek): CategoryWeek[] {
  return list.some((e) => e.category === record.category)
    ? list.map((e) => (e.category === record.category ? record : e))
    : [...list, record];
}

const copy = <T>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

export interface FixedPeriodsArgs {
  schoolId: string | null;
  categories: string[];
  /** The constraint records of the local store, once read. */
  stored: CategoryWeek[] | null;
  storage?: PeriodStorage;
}

export function useFixedPeriods({
  schoolId,
  categories,
  stored,
  storage: given,
}: FixedPeriodsArgs) {
  const storage = useMemo(() => given ?? periodStorage(), [given]);
  const client = useApolloClient();
  const notify = useNotify();
  const [category, setCategory] = useState(categories[0] ?? 'General');
  const [saved, setSaved] = useState<CategoryWeek[]>([]);
  const [working, setWorking] = useState<CategoryWeek[]>([]);
  const [baseline, setBaseline] = useState<CategoryWeek[]>([]);
  const [askDraft, setAskDraft] = useState(() => storage.hasDraft());
  const [applyNow, setApplyNowState] = useState(() => storage.applyNow());
  const [saving, setSaving] = useState(false);
  const touched = useRef(false);

  useEffect(() => {
    if (!categories.includes(category) && categories.length > 0) setCategory(categories[0]);
    // Only a change of the category list can leave the chosen one out.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [categories.join('\n')]);

  // The stored periods may arrive late (fetched from the server when this computer had none):
  // they fill the editor until the administrator starts working on it.
  useEffect(() => {
    if (!stored) return;
    setBaseline(copy(stored));
    if (touched.current) return;
    setSaved(copy(stored));
    setWorking(copy(stored));
  }, [stored]);

  const week: Week = weekOf(working, category) ?? newWeek();
  // Whether the category's periods exist for the school, or the editor shows a week to start
  // from that no other screen knows of yet.
  const weekSaved = !!(weekOf(baseline, category) ?? weekOf(storage.saved(), category));

  /** Unsaved: differs from what this computer last saved, else from the server's copy. */
  const unsavedIn = useCallback(
    (list: readonly CategoryWeek[]) => {
      const lastSaved = storage.saved();
      return list.some((entry) => {
        const reference = weekOf(lastSaved, entry.category) ?? weekOf(baseline, entry.category);
        return !sameWeek(prepareWeek(entry.constraints), reference);
      });
    },
    [storage, baseline],
  );

  const keepDraft = useCallback(
    (list: CategoryWeek[]) => {
      if (unsavedIn(list)) storage.writeDraft(list);
      else storage.removeDraft();
    },
    [storage, unsavedIn],
  );

  const changeWeek = useCallback(
    (next: Week) => {
      const list = withWeek(working, category, next);
      touched.current = true;
      setWorking(list);
      storage.writeDraft(list);
    },
    [working, category, storage],
  );

  const loadDraft = () => {
    const draft = storage.draft() ?? [];
    touched.current = true;
    setSaved(copy(draft));
    setWorking(copy(draft));
    setAskDraft(false);
    notify('info', 'Draft loaded successfully');
  };

  const discardDraft = () => {
    storage.removeDraft();
    setAskDraft(false);
    notify('info', 'Draft discarded successfully');
  };

  const setApplyNow = (value: boolean) => {
    storage.writeApplyNow(value);
    setApplyNowState(value);
  };

  const reset = () => {
    const list = withWeek(working, category, copy(weekOf(saved, category) ?? newWeek()));
    touched.current = true;
    setWorking(list);
    keepDraft(list);
    notify('info', 'Changes reset');
  };

  const reuse = (from: string) => {
    const source = weekOf(working, from);
    if (source) changeWeek(copy(source));
  };

  const saveCategory = async () => {
    const prepared = prepareWeek(week);
    if (sameWeek(prepared, weekOf(storage.saved(), category))) {
      keepDraft(working);
      notify('success', 'No changes made to this timetable');
      return;
    }
    const missing = firstUntimed(prepared);
    if (missing) {
      notify(
        'error',
        `Please fill in the time for ${titleCase(missing.day)} Period ${missing.number}`,
      );
      return;
    }
    setSaving(true);
    try {
      const answer = await mutateOrThrow(
        client,
        MODIFY_TIMETABLE_CONSTRAINT,
        { input: { school: schoolId, constraints: prepared, category, enforce: applyNow } },
        { fetchPolicy: 'no-cache' },
      );
      const record = answer.modifyTimetableConstraint as CategoryWeek | undefined;
      if (!record) throw new Error(CONNECTION_FAILURE);
      const returned = (record.constraints ?? prepared) as Week;
      const list = withWeek(working, category, returned);
      storage.writeSaved(replaceEntry(storage.saved(), record));
      setWorking(list);
      setSaved(copy(list));
      keepDraft(list);
      notify('success', savedText(applyNow));
    } catch (err) {
      notify('error', failureText(err));
    } finally {
      setSaving(false);
    }
  };

  const saveAll = async () => {
    const lastSaved = storage.saved();
    const changed = working
      .filter((e) => e.constraints.length > 0)
      .filter((e) => !sameWeek(prepareWeek(e.constraints), weekOf(lastSaved, e.category)));
    if (changed.length === 0) {
      storage.removeDraft();
      notify('success', 'No changes made to constraints');
      return;
    }
    for (const entry of changed) {
      const missing = firstUntimed(prepareWeek(entry.constraints));
      if (missing) {
        notify(
          'error',
          `Please fill in the time for ${titleCase(missing.day)} Period ${missing.number} of ${entry.category} category constraints`,
        );
        return;
      }
    }
    setSaving(true);
    try {
      const answer = await mutateOrThrow(
        client,
        MODIFY_TIMETABLE_CONSTRAINTS,
        {
          input: {
            school: schoolId,
            enforce: applyNow,
            constraints: changed.map((e) => ({
              category: e.category,
              constraints: prepareWeek(e.constraints),
            })),
          },
        },
        { fetchPolicy: 'no-cache' },
      );
      const records = answer.modifyTimetableConstraints as CategoryWeek[] | undefined;
      if (!Array.isArray(records)) throw new Error(CONNECTION_FAILURE);
      // The answer holds the changed categories only: the others keep their weeks.
      const merge = (list: readonly CategoryWeek[]) =>
        records.reduce((acc, r) => replaceEntry(acc, r), [...list]);
      const list = merge(working);
      storage.writeSaved(merge(lastSaved));
      setSaved(copy(list));
      setWorking(copy(list));
      keepDraft(list);
      notify('success', savedText(applyNow));
    } catch (err) {
      notify('error', failureText(err));
    } finally {
      setSaving(false);
    }
  };

  return {
    category,
    setCategory,
    week,
    weekSaved,
    working,
    changeWeek,
    askDraft,
    loadDraft,
    discardDraft,
    dismissDraft: () => setAskDraft(false),
    applyNow,
    setApplyNow,
    saving,
    reset,
    reuse,
    saveCategory,
    saveAll,
  };
}
