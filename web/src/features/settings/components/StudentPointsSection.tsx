// The settings page's student points card: what students earn points for in the student app.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitInput, KitTable, useNotify, useSchoolId } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { GET_GAMIFICATION_SETTINGS } from '@/sync/operations/studentPageDocuments';
import { UPDATE_GAMIFICATION_SETTINGS } from '../api/studentPointsDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  CAP_LIMITS,
  POINT_SWITCHES,
  activityLabel,
  pointLimits,
  pointsForm,
  pointsInput,
  ruleLabel,
  withDefaultValues,
  type PointRule,
  type PointsForm,
  type RuleEntry,
} from '../studentPointsForm';
import { FormActions } from './FormGrid';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';
import { SwitchRow } from './SwitchRow';
import styles from './StudentPointsSection.module.css';

const HINT =
  'Students earn points (XP) for reading, self-quizzes, assignments, attendance, games and daily quests, collect badges, and compete on class and school leaderboards each term. Discipline never costs a student points.';

interface Row {
  rule: PointRule;
  entry: RuleEntry;
}

export function StudentPointsSection() {
  const client = useApolloClient();
  const notify = useNotify();
  const schoolId = useSchoolId('admin');
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, GET_GAMIFICATION_SETTINGS, {
      schoolId: schoolId ?? '',
    });
    return data.gamificationSettings;
  }, [client, schoolId]);
  const { state, show } = useServerPanel(
    load,
    "Couldn't load points settings. Check your connection.",
  );
  // The form is the loaded settings until the first edit, so no frame shows anything else.
  const [edited, setEdited] = useState<PointsForm | null>(null);
  const [saving, setSaving] = useState(false);

  const loaded = state.status === 'ready' ? state.data : null;
  const form = edited ?? (loaded ? pointsForm(loaded) : null);
  const change = (next: (f: PointsForm) => PointsForm) => {
    if (form) setEdited(next(form));
  };
  const setEntry = (rule: string, patch: Partial<RuleEntry>) =>
    change((f) => ({
      ...f,
      rules: f.rules.map((e) => (e.rule === rule ? { ...e, ...patch } : e)),
    }));

  const save = async () => {
    if (!loaded || !form) return;
    setSaving(true);
    try {
      const data = await mutateOrThrow(client, UPDATE_GAMIFICATION_SETTINGS, {
        schoolId: schoolId ?? '',
        input: pointsInput(form, loaded.rules),
      });
      show(data.updateGamificationSettings);
      setEdited(null);
      notify('success', 'Points settings saved.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to save points settings.'));
    } finally {
      setSaving(false);
    }
  };

  const rows: Row[] =
    loaded && form
      ? loaded.rules.map((rule) => ({
          rule,
          entry: form.rules.find((e) => e.rule === rule.rule) ?? {
            rule: rule.rule,
            points: '',
            dailyCap: '',
          },
        }))
      : [];

  return (
    <SettingsCard
      section="gamification"
      title="Student points"
      hint={HINT}
      action={
        loaded
          ? {
              label: saving ? 'Saving…' : 'Save points settings',
              onClick: () => void save(),
              disabled: saving,
            }
          : undefined
      }
    >
      {state.status === 'loading' ? <Note>Loading…</Note> : null}
      {state.status === 'failed' ? <Note>{state.message}</Note> : null}
      {loaded && form ? (
        <div className={styles.stack}>
          <div className={styles.switches}>
            {POINT_SWITCHES.map((s) => (
              <SwitchRow
                key={s.key}
                label={s.label}
                hint={s.hint}
                checked={form.switches[s.key]}
                disabled={saving}
                onChange={(on) =>
                  change((f) => ({ ...f, switches: { ...f.switches, [s.key]: on } }))
                }
              />
            ))}
          </div>
          <KitTable<Row>
            rowKey={(r) => r.rule.rule}
            rows={rows}
            columns={[
              { head: 'Activity', cell: (r) => ruleLabel(r.rule, r.entry) },
              {
                head: 'Points',
                width: '8rem',
                cell: (r) => (
                  <KitInput
                    type="number"
                    step={1}
                    {...pointLimits(r.rule)}
                    aria-label={`${activityLabel(r.rule.rule)} points`}
                    className={styles.number}
                    value={String(r.entry.points)}
                    disabled={saving}
                    onChange={(e) => setEntry(r.rule.rule, { points: e.target.value })}
                  />
                ),
              },
              {
                head: 'Max per day',
                width: '8rem',
                cell: (r) =>
                  r.rule.defaultDailyCap === null ? (
                    <span className={styles.none}>—</span>
                  ) : (
                    <KitInput
                      type="number"
                      step={1}
                      {...CAP_LIMITS}
                      aria-label={`${activityLabel(r.rule.rule)} max per day`}
                      className={styles.number}
                      value={String(r.entry.dailyCap)}
                      disabled={saving}
                      onChange={(e) => setEntry(r.rule.rule, { dailyCap: e.target.value })}
                    />
                  ),
              },
            ]}
          />
          <FormActions>
            <KitButton
              kind="ghost"
              disabled={saving}
              onClick={() => change((f) => withDefaultValues(f, loaded.rules))}
            >
              Reset values to defaults
            </KitButton>
          </FormActions>
          {loaded.updatedAt ? (
            <p className={styles.updated}>Last updated {formatDate(loaded.updatedAt)}</p>
          ) : null}
        </div>
      ) : null}
    </SettingsCard>
  );
}
