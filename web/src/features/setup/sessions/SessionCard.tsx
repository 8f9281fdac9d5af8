import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { KitButton } from '@/ui/kit/KitButton';
import { KitBadge } from '@/ui/kit/KitBadge';
import { KitTextArea } from '@/ui/kit/KitControls';
import { TermPanel, confirmRemoval } from './TermPanel';
import { nextRowKey } from './rowKeys';
import {
  MAX_TERMS,
  newTerm,
  sessionChanged,
  termChanged,
  yearLabel,
  type Session,
  type Term,
} from './sessionModel';
import { useRunning } from './useRunning';
import styles from './SessionCard.module.css';

export interface SessionCardProps {
  session: Session;
  stored: Session | undefined;
  onEdit(change: (s: Session) => Session): void;
  onActivate(): void;
  onSave(): Promise<unknown>;
  /** Saves the description on the server; true once it is saved. */
  onSaveDescription(description: string): Promise<boolean>;
  onDelete(): Promise<unknown>;
  onSaveTerm(index: number, term: Term): Promise<unknown>;
  onDeleteTerm(index: number): Promise<unknown>;
}

export function SessionCard({
  session,
  stored,
  onEdit,
  onActivate,
  onSave,
  onSaveDescription,
  onDelete,
  onSaveTerm,
  onDeleteTerm,
}: SessionCardProps) {
  const [editing, setEditing] = useState<string | null>(null);
  const [saving, runSave] = useRunning();
  const [describing, runDescribe] = useRunning();
  const [deleting, runDelete] = useRunning();
  const changed = sessionChanged(session, stored);
  const title = yearLabel(session.year);

  const setTerm = (index: number, term: Term) =>
    onEdit((s) => ({ ...s, terms: s.terms.map((t, i) => (i === index ? term : t)) }));

  const save = () => runSave(onSave);
  const remove = async () => {
    if (!(await confirmRemoval('Session'))) return;
    await runDelete(onDelete);
  };

  return (
    <article className={styles.card} aria-label={title}>
      <header className={styles.head}>
        <div className={styles.titles}>
          <h2 className={styles.title}>
            {title}
            {changed ? <span className={styles.unsaved}> • unsaved</span> : null}
          </h2>
          <p className={styles.description}>{session.description || 'No description'}</p>
        </div>
        <div className={styles.badges}>
          <KitBadge tone={session.isActive ? 'ok' : 'muted'}>
            {session.isActive ? 'Active' : 'Inactive'}
          </KitBadge>
          <KitBadge tone="info">{counted(session.terms.length, 'term')}</KitBadge>
        </div>
      </header>

      <section className={styles.block}>
        <h3 className={styles.blockTitle}>Description</h3>
        {editing !== null ? (
          <div className={styles.describe}>
            <KitTextArea
              aria-label="Description"
              value={editing}
              rows={2}
              onChange={(e) => setEditing(e.target.value)}
            />
            <div className={styles.row}>
              <KitButton kind="ghost" onClick={() => setEditing(null)}>
                Cancel
              </KitButton>
              <KitButton
                disabled={describing}
                onClick={() => {
                  const text = editing;
                  // A refused save keeps the box open with the text as typed.
                  void runDescribe(async () => {
                    if (await onSaveDescription(text)) setEditing(null);
                  });
                }}
              >
                {describing ? 'Saving…' : 'Save'}
              </KitButton>
            </div>
          </div>
        ) : (
          <button
            type="button"
            className={styles.describeButton}
            onClick={() => setEditing(session.description)}
          >
            {session.description || 'Click to add description…'}
          </button>
        )}
      </section>

      {session.isActive && session.terms.length > 0 ? (
        <section className={styles.block}>
          <h3 className={styles.blockTitle}>Current Term</h3>
          <div className={styles.row} role="group" aria-label="Current Term">
            {session.terms.map((t, i) => (
              <button
                key={t.id ?? t.key ?? i}
                type="button"
                aria-pressed={session.currentTerm === i}
                className={
                  session.currentTerm === i
                    ? `${styles.termButton} ${styles.on}`
                    : styles.termButton
                }
                onClick={() => onEdit((s) => ({ ...s, currentTerm: i }))}
              >
                Term {i + 1}
              </button>
            ))}
          </div>
        </section>
      ) : null}

      <div className={styles.terms}>
        {session.terms.map((term, i) => (
          <TermPanel
            key={term.id ?? term.key ?? i}
            term={term}
            index={i}
            isCurrent={session.currentTerm === i}
            changed={termChanged(term, stored?.terms[i])}
            canMakeCurrent={session.isActive && session.currentTerm !== i}
            onChange={(next) => setTerm(i, next)}
            onMakeCurrent={() => onEdit((s) => ({ ...s, currentTerm: i }))}
            onSave={() => onSaveTerm(i, term)}
            onDelete={() => onDeleteTerm(i)}
          />
        ))}
        {session.terms.length < MAX_TERMS ? (
          <KitButton
            kind="ghost"
            className={styles.addTerm}
            onClick={() =>
              onEdit((s) => ({ ...s, terms: [...s.terms, newTerm(s.terms, nextRowKey())] }))
            }
          >
            + Add Term
          </KitButton>
        ) : null}
      </div>

      <footer className={styles.actions}>
        {!session.isActive ? (
          <KitButton kind="ghost" onClick={onActivate}>
            Set as Active Session
          </KitButton>
        ) : null}
        <KitButton
          kind="danger"
          onClick={() => void remove()}
          busy={deleting}
          busyLabel="Deleting…"
        >
          Delete Session
        </KitButton>
        {changed ? (
          <KitButton onClick={() => void save()} busy={saving} busyLabel="Saving…">
            Save Session
          </KitButton>
        ) : null}
      </footer>
    </article>
  );
}
