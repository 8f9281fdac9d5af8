// One operations item: who has it, when it is due, who is told if it is not dealt with, and
// what the administrator (mode "admin") or its owner (mode "owner") may do with it.
import { Check } from 'lucide-react';
import { useState } from 'react';
import {
  ADD_OPS_ITEM_NOTE,
  DISMISS_OPS_ITEM,
  REOPEN_OPS_ITEM,
  RESOLVE_OPS_ITEM,
  UPDATE_OPS_ITEM,
} from '../../sync/operations/controlRoomDocuments';
import { KitBadge, KitButton, KitInput, KitModal, KitTextArea, PersonPicker } from '../kit';
import { formatDate, toDateTimeLocal } from '@tvh/common/dates/formatDate';
import { MemoryForItemHint } from './MemoryForItemHint';
import {
  isOpenItem,
  OPS_ITEM_EVENT_LABELS,
  openDetail,
  relativeTime,
  statusBadge,
  eventsOf,
  stepsOf,
  type EscalationStep,
  type OpsItem,
  type OpsItemEvent,
} from './opsItemTypes';
import { SaveToMemoryButton } from './SaveToMemoryButton';
import { useToastedMutation } from '../data/useServerMutation';
import type { UpdateOpsItemInput } from '../../sync/answers.generated';
import styles from './Oversight.module.css';

export type OpsItemDialogMode = 'admin' | 'owner';

export interface OpsItemDialogProps {
  item: OpsItem;
  mode: OpsItemDialogMode;
  onClose: () => void;
  /** The item as the server returned it after a change. */
  onChanged: (item: OpsItem) => void;
  now?: () => number;
}

/** A new deadline is kept as a time; it reads in the one date form. */
function eventText(event: OpsItemEvent): string {
  if (event.action === 'DEADLINE' && event.text && !Number.isNaN(Date.parse(event.text)))
    return formatDate(event.text, true);
  return event.text ?? '';
}

function StepLine({ step }: { step: EscalationStep }) {
  const at = formatDate(step.at, true);
  if (step.level === 0)
    return (
      <>
        {step.label ?? 'Owner'} (owner){at ? ` · since ${at}` : ''}
      </>
    );
  let when = '';
  if (at) when = step.reached ? ` · told ${at}` : ` · if still open at ${at}`;
  return (
    <>
      {step.label ?? 'The next person'}
      {when}
    </>
  );
}

export function OpsItemDialog({
  item: given,
  mode,
  onClose,
  onChanged,
  now = Date.now,
}: OpsItemDialogProps) {
  const send = useToastedMutation();
  const [item, setItem] = useState(given);
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const [changingOwner, setChangingOwner] = useState(false);
  const [due, setDue] = useState(toDateTimeLocal(given.dueAt) || '');
  const admin = mode === 'admin';
  const open = isOpenItem(item);
  const trimmed = note.trim();
  const badge = statusBadge(item);
  const detail = openDetail(item);

  /** Runs one change; the item as the server answers it replaces the shown one. */
  const apply = async (change: () => Promise<OpsItem | null | undefined>): Promise<boolean> => {
    setBusy(true);
    const changed = await change();
    setBusy(false);
    if (!changed) return false;
    setItem(changed);
    setDue(toDateTimeLocal(changed.dueAt) || '');
    onChanged(changed);
    return true;
  };
  const id = item.id;

  const update = (input: UpdateOpsItemInput, success?: string) =>
    apply(async () => (await send(UPDATE_OPS_ITEM, { id, input }, success))?.updateOpsItem);
  const addOpsNote = (text: string, inProgress?: boolean, success?: string) =>
    apply(
      async () =>
        (await send(ADD_OPS_ITEM_NOTE, { id, text, inProgress }, success))?.addOpsItemNote,
    );

  const saveDeadline = () => {
    const at = new Date(due);
    // An unreadable value is never sent.
    if (Number.isNaN(at.getTime())) return;
    void update({ dueAt: at.toISOString() }, 'Deadline changed');
  };

  const toggleProgress = async () => {
    const inProgress = item.status !== 'IN_PROGRESS';
    if (admin) {
      await update({ inProgress });
      return;
    }
    const text = trimmed || (inProgress ? 'Working on it.' : 'Not started yet.');
    if (await addOpsNote(text, inProgress)) setNote('');
  };

  const addNote = async () => {
    if (await addOpsNote(trimmed, undefined, 'Note added')) setNote('');
  };

  const reopenable =
    admin &&
    (item.status === 'DISMISSED' || (item.status === 'RESOLVED' && item.resolvedHow === 'BY_HAND'));
  const dueText = item.dueAt
    ? `${formatDate(item.dueAt, true)} (${relativeTime(item.dueAt, now())})`
    : 'No deadline';

  return (
    <KitModal title={item.title} onClose={onClose}>
      <div className={styles.itemHead}>
        <KitBadge tone={badge.tone}>{badge.label}</KitBadge>
        {item.kindLabel ? <KitBadge tone="info">{item.kindLabel}</KitBadge> : null}
      </div>
      {detail ? <p className={styles.detail}>{detail}</p> : null}
      {item.fixedWhen ? <p className={styles.muted}>{item.fixedWhen}</p> : null}

      <section className={styles.section} aria-label="Owner">
        <h3 className={styles.sectionTitle}>Owner</h3>
        <p>
          <strong>{item.owner?.name ?? 'Nobody yet'}</strong>
          {item.ownerSetByHand ? ' (chosen by the admin)' : ''}
        </p>
        {admin && open && !changingOwner ? (
          <div className={styles.actions}>
            <KitButton kind="ghost" disabled={busy} onClick={() => setChangingOwner(true)}>
              Change
            </KitButton>
          </div>
        ) : null}
        {admin && open && changingOwner ? (
          <div className={styles.ownerPick}>
            <PersonPicker
              kind="STAFF"
              placeholder="Type a staff member's name"
              onChange={(person) => {
                if (!person) return;
                void update({ ownerId: person.id }, 'Owner changed').then((ok) => {
                  if (ok) setChangingOwner(false);
                });
              }}
            />
            <div className={styles.actions}>
              {!item.owner?.isAdmin ? (
                <KitButton
                  kind="ghost"
                  busy={busy}
                  onClick={() =>
                    void update({ toAdmin: true }, 'Owner changed').then((ok) => {
                      if (ok) setChangingOwner(false);
                    })
                  }
                >
                  Give back to the admin
                </KitButton>
              ) : null}
              <KitButton kind="ghost" onClick={() => setChangingOwner(false)}>
                Cancel
              </KitButton>
            </div>
          </div>
        ) : null}
      </section>

      <section className={styles.section} aria-label="Deadline">
        <h3 className={styles.sectionTitle}>Deadline</h3>
        {admin && open ? (
          <div className={styles.inline}>
            <KitInput
              type="datetime-local"
              aria-label="Deadline"
              value={due}
              onChange={(e) => setDue(e.target.value)}
            />
            <KitButton
              kind="ghost"
              busy={busy}
              disabled={due === (toDateTimeLocal(item.dueAt) || '')}
              onClick={saveDeadline}
            >
              Save deadline
            </KitButton>
          </div>
        ) : null}
        <p className={item.overdue ? styles.late : undefined}>{dueText}</p>
      </section>

      {stepsOf(item).length ? (
        <section className={styles.section} aria-label="If it is not dealt with">
          <h3 className={styles.sectionTitle}>If it is not dealt with</h3>
          <ol className={styles.path}>
            {stepsOf(item).map((step) => (
              <li key={step.level} className={step.reached ? styles.reached : undefined}>
                {step.reached ? <Check size={14} aria-label="reached" /> : null}
                <StepLine step={step} />
              </li>
            ))}
          </ol>
        </section>
      ) : null}

      {open ? (
        <section className={styles.section}>
          <h3 className={styles.sectionTitle}>Note</h3>
          <KitTextArea
            aria-label="Note"
            value={note}
            placeholder={
              admin
                ? 'A note, or the reason for closing it unfixed'
                : 'What have you done about it?'
            }
            onChange={(e) => setNote(e.target.value)}
          />
          <div className={styles.actions}>
            <KitButton
              kind="ghost"
              busy={busy}
              disabled={trimmed.length < 2}
              onClick={() => void addNote()}
            >
              Add note
            </KitButton>
            <KitButton kind="ghost" busy={busy} onClick={() => void toggleProgress()}>
              {item.status === 'IN_PROGRESS' ? 'Mark not started' : 'Mark in progress'}
            </KitButton>
            {item.canMarkDone ? (
              <KitButton
                busy={busy}
                onClick={() =>
                  void apply(
                    async () =>
                      (await send(RESOLVE_OPS_ITEM, { id, note: trimmed || null }, 'Marked done'))
                        ?.resolveOpsItem,
                  )
                }
              >
                Mark done
              </KitButton>
            ) : null}
            {admin ? (
              <KitButton
                kind="danger"
                busy={busy}
                disabled={trimmed.length < 3}
                onClick={() =>
                  void apply(
                    async () =>
                      (await send(DISMISS_OPS_ITEM, { id, note: trimmed }, 'Closed'))
                        ?.dismissOpsItem,
                  )
                }
              >
                Close without fixing
              </KitButton>
            ) : null}
          </div>
          {admin ? (
            <p className={styles.muted}>Closing without fixing needs a reason in the note box.</p>
          ) : null}
        </section>
      ) : null}

      {reopenable ? (
        <div className={styles.actions}>
          <KitButton
            kind="ghost"
            busy={busy}
            onClick={() =>
              void apply(
                async () => (await send(REOPEN_OPS_ITEM, { id }, 'Reopened'))?.reopenOpsItem,
              )
            }
          >
            Reopen
          </KitButton>
        </div>
      ) : null}

      <MemoryForItemHint model="OpsItem" id={item.id} />
      {!open && admin ? (
        <div className={styles.actions}>
          <SaveToMemoryButton
            about={{ model: 'OpsItem', id: item.id, label: item.title }}
            defaults={{ title: item.title ?? undefined, kind: 'LESSON_LEARNED' }}
          />
        </div>
      ) : null}

      {eventsOf(item).length ? (
        <section className={styles.section} aria-label="History">
          <h3 className={styles.sectionTitle}>History</h3>
          <ul className={styles.history}>
            {eventsOf(item).map((event, i) => (
              <li key={`${event.at}-${i}`}>
                {(event.action ? OPS_ITEM_EVENT_LABELS[event.action] : undefined) ?? event.action}
                {event.text ? `: ${eventText(event)}` : ''}
                <span className={styles.eventBy}>
                  {event.byName ?? 'System'} · {formatDate(event.at, true)}
                </span>
              </li>
            ))}
          </ul>
        </section>
      ) : null}
    </KitModal>
  );
}
