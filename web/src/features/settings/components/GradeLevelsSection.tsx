// The settings page's grade levels card: the common grade level of each of the school's classes,
// which the students' app chooses content and game difficulty by.
import { useApolloClient } from '@apollo/client';
import { useCallback, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitSelect, KitTable, useNotify } from '@/ui/kit';
import { SCHOOL_GRADE_LEVELS, SET_SCHOOL_GRADE_LEVELS } from '../api/studentPointsDocuments';
import { failureText, useServerPanel } from '../hooks/useServerPanel';
import {
  LEVEL_OPTIONS,
  automaticLabel,
  levelsToSend,
  startChoices,
  type GradeLevelRow,
  type LevelChoice,
} from '../gradeLevelsForm';
import { Note } from './Note';
import { SettingsCard } from './SettingsCard';

const HINT =
  "Schools name their classes differently, so each class also has a common grade level: Grade 1 is a child's first year of primary school. It decides which Learning Centre content students see first and how hard their games are. It is worked out from your class names; change any class that looks wrong.";

export function GradeLevelsSection() {
  const client = useApolloClient();
  const notify = useNotify();
  const load = useCallback(async () => {
    const data = await queryOrThrow(client, SCHOOL_GRADE_LEVELS);
    return data.schoolGradeLevels;
  }, [client]);
  // The card puts the failure after its own words, so the fallback is only what to do.
  const { state, show } = useServerPanel(load, 'Check your connection.');
  const [edited, setEdited] = useState<LevelChoice[] | null>(null);
  const [saving, setSaving] = useState(false);

  const rows = state.status === 'ready' ? state.data : null;
  const choices = edited ?? (rows ? startChoices(rows) : []);

  const save = async () => {
    setSaving(true);
    try {
      const data = await mutateOrThrow(client, SET_SCHOOL_GRADE_LEVELS, {
        levels: levelsToSend(choices),
      });
      show(data.setSchoolGradeLevels);
      setEdited(null);
      notify('success', 'Grade levels saved.');
    } catch (err) {
      notify('error', failureText(err, 'Failed to save grade levels.'));
    } finally {
      setSaving(false);
    }
  };

  return (
    <SettingsCard
      section="gradeLevels"
      title="Grade levels"
      hint={HINT}
      action={
        rows && rows.length > 0
          ? {
              label: saving ? 'Saving…' : 'Save grade levels',
              onClick: () => void save(),
              disabled: saving,
            }
          : undefined
      }
    >
      {state.status === 'loading' ? <Note>Loading…</Note> : null}
      {state.status === 'failed' ? (
        <Note>{`Couldn't load your classes: ${state.message}`}</Note>
      ) : null}
      {rows ? (
        <KitTable<GradeLevelRow>
          rowKey="index"
          rows={rows}
          empty="Your school has no classes set up yet."
          columns={[
            { head: 'Class', cell: (r) => r.className },
            {
              head: 'Grade level',
              width: '16rem',
              cell: (r) => (
                <KitSelect
                  aria-label={`${r.className} grade level`}
                  placeholder={automaticLabel(r)}
                  options={LEVEL_OPTIONS}
                  value={choices[r.index] ?? ''}
                  disabled={saving}
                  onChange={(e) =>
                    setEdited(choices.map((c, i) => (i === r.index ? e.target.value : c)))
                  }
                />
              ),
            },
          ]}
        />
      ) : null}
    </SettingsCard>
  );
}
