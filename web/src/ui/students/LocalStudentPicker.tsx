// Type-ahead over the students saved on this computer: from two typed characters on, the first
// ten whose first name, last name or student id match.
import { useEffect, useId, useRef, useState } from 'react';
import { DB } from '../../db';
import { KitInput } from '../kit/KitControls';
import { fullName } from '@tvh/common/naming/personName';
import { withDetail } from '@tvh/common/naming/textCase';
import styles from './LocalStudentPicker.module.css';

export interface PickedStudent {
  id: string;
  firstName: string;
  lastName: string;
  studentId: string;
}

export const STUDENT_SEARCH_FIELDS = ['first_name', 'last_name', 'student_id'];
export const STUDENT_MATCH_LIMIT = 10;

const text = (v: unknown) => (v === null || v === undefined ? '' : String(v));

export function studentOfRecord(record: Record<string, unknown>): PickedStudent {
  return {
    id: text(record.id),
    firstName: text(record.firstName),
    lastName: text(record.lastName),
    studentId: text(record.studentId),
  };
}

/** "<first> <last> (<student id>)": how a chosen student reads; no brackets without an id. */
export function chosenStudentText(s: PickedStudent): string {
  return withDetail(fullName(s), s.studentId);
}

export interface LocalStudentPickerProps {
  value: PickedStudent | null;
  onChange(student: PickedStudent | null): void;
  label?: string;
  disabled?: boolean;
}

export function LocalStudentPicker({
  value,
  onChange,
  label = 'Student',
  disabled,
}: LocalStudentPickerProps) {
  const inputId = useId();
  const [typed, setTyped] = useState('');
  const [found, setFound] = useState<{ text: string; students: PickedStudent[] } | null>(null);
  const asked = useRef(0);
  const trimmed = typed.trim();
  const open = !value && trimmed.length >= 2;

  useEffect(() => {
    if (!open) return;
    const ticket = ++asked.current;
    DB.searchPage('students', trimmed, STUDENT_SEARCH_FIELDS, STUDENT_MATCH_LIMIT, 0)
      .then(
        (page) => page.items.map((r) => studentOfRecord(r as Record<string, unknown>)),
        (err: unknown) => {
          console.warn('[LocalStudentPicker] search failed:', err);
          return [] as PickedStudent[];
        },
      )
      .then((students) => {
        // Only the answer to the latest search counts.
        if (ticket === asked.current)
          setFound({ text: trimmed, students: students.slice(0, STUDENT_MATCH_LIMIT) });
      });
  }, [open, trimmed]);

  const shown = found && found.text === trimmed ? found.students : null;
  return (
    <div className={styles.picker}>
      <label className={styles.label} htmlFor={inputId}>
        {label}
      </label>
      <KitInput
        id={inputId}
        type="text"
        value={value ? chosenStudentText(value) : typed}
        placeholder="Search by name or student ID…"
        disabled={disabled}
        onChange={(e) => {
          // Typing again gives up the choice.
          if (value) onChange(null);
          setTyped(e.target.value);
        }}
      />
      {open ? (
        <div className={styles.results} role="listbox" aria-label="Matching students">
          {shown === null ? (
            <p className={styles.note}>Searching…</p>
          ) : shown.length === 0 ? (
            <p className={styles.note}>No matches.</p>
          ) : (
            shown.map((s) => (
              <button
                key={s.id}
                type="button"
                role="option"
                aria-selected={false}
                className={styles.option}
                onClick={() => {
                  setTyped('');
                  onChange(s);
                }}
              >
                {`${fullName(s)} — ${s.studentId}`}
              </button>
            ))
          )}
        </div>
      ) : null}
    </div>
  );
}
