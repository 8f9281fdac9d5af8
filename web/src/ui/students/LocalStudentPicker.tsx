// Type-ahead over the students saved on this computer: from two typed characters on, the first
// ten whose first name, last name or student id match.
import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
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
  const listId = `${inputId}-matches`;
  const [typed, setTyped] = useState('');
  const [found, setFound] = useState<{ text: string; students: PickedStudent[] } | null>(null);
  // Escape puts the matches away until the text changes again.
  const [dismissed, setDismissed] = useState(false);
  const [active, setActive] = useState(-1);
  const asked = useRef(0);
  const trimmed = typed.trim();
  const searching = !value && trimmed.length >= 2;

  useEffect(() => {
    if (!searching) return;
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
  }, [searching, trimmed]);

  const shown = searching && found && found.text === trimmed ? found.students : null;
  const expanded = !dismissed && !!shown && shown.length > 0;
  const activeIndex = expanded && active < shown.length ? active : -1;
  const optionId = (i: number) => `${listId}-${i}`;

  const choose = (student: PickedStudent) => {
    setTyped('');
    setActive(-1);
    onChange(student);
    // The list goes away under the pointer or the key: the input keeps the user's place.
    document.getElementById(inputId)?.focus();
  };

  const onKeyDown = (e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      if (!shown || shown.length === 0) return;
      e.preventDefault();
      if (dismissed) {
        setDismissed(false);
        setActive(e.key === 'ArrowDown' ? 0 : shown.length - 1);
        return;
      }
      const step = e.key === 'ArrowDown' ? 1 : -1;
      const from = activeIndex === -1 ? (step === 1 ? -1 : shown.length) : activeIndex;
      setActive((from + step + shown.length) % shown.length);
    } else if (e.key === 'Enter') {
      // Enter chooses the active match; it never sends the form around the picker meanwhile.
      if (!expanded) return;
      e.preventDefault();
      if (activeIndex !== -1) choose(shown[activeIndex]);
    } else if (e.key === 'Escape') {
      if (!expanded) return;
      // Only the list closes: the dialog around the picker stays.
      e.preventDefault();
      setDismissed(true);
      setActive(-1);
    }
  };

  return (
    <div className={styles.picker}>
      <label className={styles.label} htmlFor={inputId}>
        {label}
      </label>
      <KitInput
        id={inputId}
        type="text"
        role="combobox"
        aria-autocomplete="list"
        aria-expanded={expanded}
        aria-controls={expanded ? listId : undefined}
        aria-activedescendant={activeIndex === -1 ? undefined : optionId(activeIndex)}
        autoComplete="off"
        value={value ? chosenStudentText(value) : typed}
        placeholder="Search by name or student ID…"
        disabled={disabled}
        onKeyDown={onKeyDown}
        onChange={(e) => {
          // Typing again gives up the choice.
          if (value) onChange(null);
          setTyped(e.target.value);
          setDismissed(false);
          setActive(-1);
        }}
      />
      {searching && !dismissed && (shown === null || shown.length === 0) ? (
        <p className={styles.note} role="status">
          {shown === null ? 'Searching…' : 'No matches.'}
        </p>
      ) : null}
      {expanded ? (
        <div id={listId} className={styles.results} role="listbox" aria-label="Matching students">
          {shown.map((s, i) => (
            <button
              key={s.id}
              id={optionId(i)}
              type="button"
              role="option"
              tabIndex={-1}
              aria-selected={i === activeIndex}
              className={styles.option}
              // The input keeps focus while a match is pressed.
              onMouseDown={(e) => e.preventDefault()}
              onClick={() => choose(s)}
            >
              {`${fullName(s)} — ${s.studentId}`}
            </button>
          ))}
        </div>
      ) : null}
    </div>
  );
}
