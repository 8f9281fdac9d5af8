// The session and term selects many pages put above their lists.
import type { ReactNode } from 'react';
import { KitSelect } from '../kit/KitControls';
import { useSessions, type SessionsData } from './useSessions';
import styles from './SessionTermPicker.module.css';

export interface SessionTermChoice {
  sessionId: string;
  termId: string;
}

export interface SessionTermPickerProps {
  sessionId: string;
  termId: string;
  onChange(choice: SessionTermChoice): void;
  /** Offers "All sessions" and "All terms", and leaves the term open on a session change. */
  allowAll?: boolean;
  /** Adds " *" to the labels. */
  required?: boolean;
  selectClassName?: string;
  fieldClassName?: string;
  disabled?: boolean;
  /** Lays out one labelled control. */
  wrap?: (label: string, control: ReactNode) => ReactNode;
  /** A `useSessions` result the page already holds. */
  data?: SessionsData;
}

export function SessionTermPicker(props: SessionTermPickerProps) {
  return props.data ? <Picker {...props} data={props.data} /> : <OwnData {...props} />;
}

function OwnData(props: SessionTermPickerProps) {
  return <Picker {...props} data={useSessions()} />;
}

function Picker({
  sessionId,
  termId,
  onChange,
  allowAll = false,
  required = false,
  selectClassName,
  fieldClassName,
  disabled,
  wrap,
  data,
}: SessionTermPickerProps & { data: SessionsData }) {
  const mark = required ? ' *' : '';
  const sessionLabel = `Session${mark}`;
  const termLabel = `Term${mark}`;
  const session = data.sessions.find((s) => s.id === sessionId);

  const chooseSession = (id: string) => {
    const chosen = data.sessions.find((s) => s.id === id);
    const term = allowAll || !chosen ? '' : chosen.currentTermId;
    onChange({ sessionId: id, termId: term });
  };

  const sessionSelect = (
    <KitSelect
      aria-label={wrap || fieldClassName ? undefined : sessionLabel}
      className={selectClassName}
      value={sessionId}
      disabled={disabled}
      required={required}
      onChange={(e) => chooseSession(e.target.value)}
      placeholder={allowAll ? 'All sessions' : 'Select a session…'}
      options={data.sessions.map((s) => [s.id, s.label] as const)}
    />
  );
  const termSelect = (
    <KitSelect
      aria-label={wrap || fieldClassName ? undefined : termLabel}
      className={selectClassName}
      value={termId}
      disabled={disabled || !sessionId}
      required={required}
      onChange={(e) => onChange({ sessionId, termId: e.target.value })}
      placeholder={
        !sessionId ? 'Select a session first…' : allowAll ? 'All terms' : 'Select a term…'
      }
      options={(session?.terms ?? []).map((t) => [t.id, t.name || 'Term'] as const)}
    />
  );

  if (wrap) {
    return (
      <>
        {wrap(sessionLabel, sessionSelect)}
        {wrap(termLabel, termSelect)}
      </>
    );
  }
  if (fieldClassName) {
    return (
      <>
        <label className={fieldClassName}>
          <span className={styles.label}>{sessionLabel}</span>
          {sessionSelect}
        </label>
        <label className={fieldClassName}>
          <span className={styles.label}>{termLabel}</span>
          {termSelect}
        </label>
      </>
    );
  }
  return (
    <>
      {sessionSelect}
      {termSelect}
    </>
  );
}
