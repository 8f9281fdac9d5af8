// One section on the Classes page: its badge, name, size and class teacher; the pencil opens
// the rename and class-teacher form in place.
import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import type { SectionEntry, TeacherOption } from '../classSections';
import styles from './SectionCard.module.css';

export interface SectionCardProps {
  className: string;
  section: SectionEntry;
  canChange: boolean;
  canRemove: boolean;
  teachers: readonly TeacherOption[];
  led: ReadonlyMap<string, string>;
  onSave: (name: string, teacherId: string | null) => Promise<boolean>;
  onRemove: () => void;
  onOpen: () => void;
}

export function SectionCard({
  className,
  section,
  canChange,
  canRemove,
  teachers,
  led,
  onSave,
  onRemove,
  onOpen,
}: SectionCardProps) {
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(section.section);
  const [teacher, setTeacher] = useState(section.classTeacherId ?? '');
  const [saving, setSaving] = useState(false);
  const badge = editing ? name.trim().slice(0, 3).toUpperCase() : section.section;
  const startEdit = () => {
    setName(section.section);
    setTeacher(section.classTeacherId ?? '');
    setEditing(true);
  };
  const save = async () => {
    setSaving(true);
    try {
      if (await onSave(name, teacher || null)) setEditing(false);
    } finally {
      setSaving(false);
    }
  };
  const thisSection = `${className} ${section.section}`;
  const teacherOptions = teachers.map((t) => {
    const leads = led.get(t.id);
    const elsewhere = leads && t.id !== section.classTeacherId ? ` (now ${leads})` : '';
    return [t.id, `${t.name}${elsewhere}`] as const;
  });
  return (
    <div className={styles.card}>
      <div className={styles.top}>
        <span className={styles.badge} aria-hidden>
          {badge || '—'}
        </span>
        {editing ? (
          <span className={styles.name}>{thisSection}</span>
        ) : (
          <button type="button" className={styles.open} onClick={onOpen}>
            <span className={styles.name}>{thisSection}</span>
            <span className={styles.meta}>{counted(section.studentCount, 'student')}</span>
            <span className={styles.meta}>{section.classTeacherName ?? 'No class teacher'}</span>
          </button>
        )}
        {!editing && canChange ? (
          <div className={styles.tools}>
            <button
              type="button"
              className={styles.icon}
              title={`Edit ${thisSection}`}
              aria-label={`Edit ${thisSection}`}
              onClick={startEdit}
            >
              <svg viewBox="0 0 24 24" aria-hidden>
                <path d="M4 17.25V20h2.75L17.8 8.94l-2.75-2.75L4 17.25zm15.71-10.04a1 1 0 0 0 0-1.41l-1.5-1.5a1 1 0 0 0-1.41 0l-1.13 1.12 2.75 2.75 1.29-.96z" />
              </svg>
            </button>
            {canRemove ? (
              <button
                type="button"
                className={`${styles.icon} ${styles.danger}`}
                title={`Remove ${thisSection}`}
                aria-label={`Remove ${thisSection}`}
                onClick={onRemove}
              >
                <svg viewBox="0 0 24 24" aria-hidden>
                  <path d="M6 7h12l-1 13H7L6 7zm3-3h6l1 2h4v2H4V6h4l1-2z" />
                </svg>
              </button>
            ) : null}
          </div>
        ) : null}
      </div>
      {editing ? (
        <div className={styles.edit}>
          <KitField label="Section name">
            <KitInput
              value={name}
              maxLength={20}
              autoFocus
              onChange={(e) => setName(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === 'Escape') setEditing(false);
              }}
            />
          </KitField>
          <KitField label="Class teacher">
            <KitSelect
              value={teacher}
              placeholder="No class teacher"
              options={teacherOptions}
              onChange={(e) => setTeacher(e.target.value)}
            />
          </KitField>
          <div className={styles.editButtons}>
            <KitButton kind="ghost" disabled={saving} onClick={() => setEditing(false)}>
              Cancel
            </KitButton>
            <KitButton
              busy={saving}
              disabled={!canChange || !name.trim()}
              onClick={() => void save()}
              busyLabel="Saving…"
            >
              Save
            </KitButton>
          </div>
        </div>
      ) : null}
    </div>
  );
}
