// The settings page's CASS scores card: how a score a student didn't get counts in a total.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import {
  DEFAULT_CASS_SCORE_RULES,
  normaliseCassScoreRules,
  type CassPublishRule,
  type CassRule,
  type CassScoreRules,
} from '@tvh/common/grades/cassScoreRules';
import { KitButton, useNotify, useSchoolId } from '@/ui/kit';
import { CASS_SCORE_RULES } from '@/sync/operations/cassDocuments';
import { UPDATE_CASS_SCORE_RULES } from '../api/cassDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import { ChoiceGroup, type Choice } from './ChoiceGroup';
import { FormActions } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import styles from './PolicyPanels.module.css';

const RULE_CHOICES: readonly Choice<CassRule>[] = [
  { value: 'ZERO', label: 'Counts as 0' },
  { value: 'LEAVE_OUT', label: 'Left out (total worked out from the other scores)' },
];

const RULE_ROWS: readonly { key: 'missing' | 'absent' | 'excused'; label: string; hint: string }[] =
  [
    {
      key: 'missing',
      label: "A score that isn't entered",
      hint: 'No score has been typed in, and the student has no test result for it.',
    },
    {
      key: 'absent',
      label: 'A score marked Absent (ABS)',
      hint: 'The student missed it without a reason.',
    },
    {
      key: 'excused',
      label: 'A score marked Excused (EX)',
      hint: 'The student missed it for an accepted reason.',
    },
  ];

const PUBLISH_CHOICES: readonly Choice<CassPublishRule>[] = [
  { value: 'WARN', label: 'Allow it and show the missing scores' },
  {
    value: 'BLOCK',
    label: 'Stop it unless a reason is given (the reason is kept in the Ledger)',
  },
];

const HINT =
  'How a score a student didn\'t get counts in the subject\'s total. A report shows a score not entered as "—", absent as ABS and excused as EX. Reports already generated keep their totals until they are generated again.';

const sameRules = (a: CassScoreRules, b: CassScoreRules) =>
  a.missing === b.missing &&
  a.absent === b.absent &&
  a.excused === b.excused &&
  a.publishWhenMissing === b.publishWhenMissing;

export function CassScoresSection() {
  const client = useApolloClient();
  const notify = useNotify();
  const schoolId = useSchoolId('admin');
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, CASS_SCORE_RULES, {
      school: schoolId ?? '',
    });
    return normaliseCassScoreRules(data.cassScoreRules);
  }, [client, schoolId]);
  const { state, show } = useServerPanel(load);
  // The form is the server's rules until the user changes one: derived, not copied in an
  // effect, so no frame ever shows the defaults beside the loaded rules.
  const [edited, setEdited] = useState<CassScoreRules | null>(null);
  const [busy, setBusy] = useState(false);

  const loaded = state.status === 'ready' ? state.data : null;
  const form = edited ?? loaded ?? DEFAULT_CASS_SCORE_RULES;
  const setForm = (change: (f: CassScoreRules) => CassScoreRules) =>
    setEdited((f) => change(f ?? form));
  const changed = loaded !== null && !sameRules(form, loaded);

  const save = async () => {
    setBusy(true);
    try {
      const data = await mutateOrThrow(client, UPDATE_CASS_SCORE_RULES, { input: { ...form } });
      show(normaliseCassScoreRules(data.updateCassScoreRules));
      setEdited(null);
      notify('success', 'Saved. Generate the terminal reports again for the new totals.');
    } catch (err) {
      notify('error', failureText(err, "Couldn't save"));
    } finally {
      setBusy(false);
    }
  };

  return (
    <SettingsCard
      section="cassScores"
      title="CASS scores"
      hint={HINT}
      action={
        loaded
          ? {
              label: busy ? 'Saving…' : 'Save',
              onClick: () => void save(),
              disabled: !changed || busy,
            }
          : undefined
      }
    >
      {state.status === 'loading' ? <Note>Loading…</Note> : null}
      {state.status === 'failed' ? <Note>{state.message}</Note> : null}
      {loaded ? (
        <div className={styles.stack}>
          {RULE_ROWS.map((row) => (
            <ChoiceGroup
              key={row.key}
              name={`cass-${row.key}`}
              label={row.label}
              hint={row.hint}
              choices={RULE_CHOICES}
              value={form[row.key]}
              disabled={busy}
              onChange={(value) => setForm((f) => ({ ...f, [row.key]: value }))}
            />
          ))}
          <ChoiceGroup
            name="cass-publish"
            label="Publishing a report with scores not entered"
            hint="Either way, the report lists the scores that aren't entered."
            choices={PUBLISH_CHOICES}
            value={form.publishWhenMissing}
            disabled={busy}
            onChange={(value) => setForm((f) => ({ ...f, publishWhenMissing: value }))}
          />
          <FormActions>
            <KitButton
              kind="ghost"
              disabled={busy}
              onClick={() => setEdited({ ...DEFAULT_CASS_SCORE_RULES })}
            >
              Use the defaults
            </KitButton>
          </FormActions>
        </div>
      ) : null}
    </SettingsCard>
  );
}
