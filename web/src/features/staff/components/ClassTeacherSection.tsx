import { useState } from 'react';
import { UPDATE_TEACHER_PROFILE } from '../api/staffDocuments';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitField, KitSelect, useNotify } from '@/ui/kit';
import { classTeacherChoices, type SectionRow } from '../classTeacherChoices';
import { FormSection } from './PersonFields';
import styles from './StaffLayout.module.css';

/** The hint of "Change" while the sections it starts from are still being read. */
export const READING_SECTIONS = 'Reading the class sections…';

/** "Class teacher of": changed on the server only. */
export function ClassTeacherSection({ teacherId }: { teacherId: string }) {
  const online = useIsOnline();
  const notify = useNotify();
  const engine = useSyncEngine();
  const [update] = useServerMutation(UPDATE_TEACHER_PROFILE);
  const sections = useLoadFromDB<SectionRow & Record<string, unknown>>({
    store: 'class_sections_with_details',
    pageSize: 500,
  });
  const { current, choices } = classTeacherChoices(sections.items, teacherId);
  const [editing, setEditing] = useState(false);
  const [chosen, setChosen] = useState('');
  const [saving, setSaving] = useState(false);
  const currentLabel = choices.find((c) => c.id === current)?.label;
  const picked = choices.find((c) => c.id === chosen);

  const save = async () => {
    if (chosen === current) {
      setEditing(false);
      return;
    }
    setSaving(true);
    try {
      await update({ variables: { input: { id: teacherId, class: chosen || null } } });
      notify('success', chosen ? 'Class teacher assignment saved' : 'Class removed');
      setEditing(false);
      await engine.syncOne('class_sections').catch(() => undefined);
      await engine.syncOne('teachers').catch(() => undefined);
      await sections.reload();
    } catch (err) {
      notify('error', (err instanceof Error && err.message) || 'Could not change the class.');
    } finally {
      setSaving(false);
    }
  };

  return (
    <FormSection title="Class teacher of">
      {editing ? (
        <>
          <KitField label="Class section">
            <KitSelect
              options={[
                ['', 'No class'],
                ...choices.map(
                  (c) => [c.id, c.heldBy ? `${c.label} (now ${c.heldBy})` : c.label] as const,
                ),
              ]}
              value={chosen}
              onChange={(e) => setChosen(e.target.value)}
            />
          </KitField>
          {picked?.heldBy ? (
            <p className={styles.warning}>
              {picked.heldBy} will no longer be the class teacher of {picked.label}.
            </p>
          ) : null}
          <div className={styles.actions}>
            <KitButton kind="ghost" disabled={saving} onClick={() => setEditing(false)}>
              Cancel
            </KitButton>
            <KitButton
              busy={saving}
              disabled={!online}
              onClick={() => void save()}
              busyLabel="Saving…"
            >
              Save
            </KitButton>
          </div>
        </>
      ) : (
        <div className={styles.row}>
          <span className={styles.grow}>
            {currentLabel ?? 'Not the class teacher of any class.'}
            {!online ? ' Connect to the internet to change it.' : ''}
          </span>
          {/* The form starts from the teacher's current section: before the read that finds it,
              it would start from "No class", and a save would take the class away. */}
          <KitButton
            kind="ghost"
            disabled={!online || !sections.firstReadDone}
            title={online && !sections.firstReadDone ? READING_SECTIONS : undefined}
            onClick={() => {
              setChosen(current);
              setEditing(true);
            }}
          >
            Change
          </KitButton>
        </div>
      )}
    </FormSection>
  );
}
