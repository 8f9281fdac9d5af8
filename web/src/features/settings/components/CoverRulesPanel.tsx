import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton, useNotify } from '@/ui/kit';
import { UPDATE_COVER_RULES } from '../api/controlRoomDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  COVER_RULE_FIELDS,
  coverRulesInput,
  loadCoverRules,
  type CoverRulesForm,
} from '../coverRulesForm';
import { FormActions, FormGrid, NumberField, ReadOnlyValue } from './FormGrid';
import { Note } from './Note';
import { SwitchRow } from './SwitchRow';
import styles from './PolicyPanels.module.css';

const ABOUT =
  "Used when cover teachers are suggested for an absent teacher's lessons. A teacher past one of these is still offered, last and marked, and can still be chosen. A teacher is never given two lessons at the same time.";
const OTHER_SUBJECTS = "Teachers who don't teach the subject may cover it";

/** The cover rules, for a person the server lets plan cover; read-only without the right. */
export function CoverRulesPanel() {
  const client = useApolloClient();
  const notify = useNotify();
  const load = useCallback(() => loadCoverRules(client), [client]);
  const { state, show } = useServerPanel(load);
  const loaded = state.status === 'ready' ? state.data : null;
  const [form, setForm] = useState<CoverRulesForm | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    if (loaded?.rules) setForm(loaded.rules);
  }, [loaded]);

  if (!loaded?.rules || !form) return null;
  const { rules, canEditRules } = loaded;

  const save = async () => {
    setBusy(true);
    try {
      const data = await mutateOrThrow(client, UPDATE_COVER_RULES, {
        input: coverRulesInput(form, rules),
      });
      show({ rules: data.updateCoverRules, canEditRules });
      notify('success', 'Cover rules saved');
    } catch (err) {
      notify('error', failureText(err, "Couldn't save the cover rules."));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className={styles.plain}>
      <h3 className={styles.legend}>Cover rules</h3>
      <Note>{ABOUT}</Note>
      <FormGrid>
        {COVER_RULE_FIELDS.map((f) =>
          canEditRules ? (
            <NumberField
              key={f.key}
              label={f.label}
              value={form[f.key]}
              min={0}
              max={f.max}
              onChange={(v) => setForm({ ...form, [f.key]: v })}
            />
          ) : (
            <ReadOnlyValue key={f.key} label={f.label} value={String(rules[f.key])} />
          ),
        )}
      </FormGrid>
      {canEditRules ? (
        <>
          <SwitchRow
            label={OTHER_SUBJECTS}
            checked={form.allowOtherSubjects}
            disabled={busy}
            onChange={(allowOtherSubjects) => setForm({ ...form, allowOtherSubjects })}
          />
          <FormActions>
            <KitButton busy={busy} onClick={() => void save()}>
              Save cover rules
            </KitButton>
          </FormActions>
        </>
      ) : (
        <ReadOnlyValue label={OTHER_SUBJECTS} value={rules.allowOtherSubjects ? 'Yes' : 'No'} />
      )}
    </div>
  );
}
