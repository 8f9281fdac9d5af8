// One queued change in the Sync Centre: what happened to it, and the user's ways to settle it.
import { useState } from 'react';
import { storeDisplayName } from '../../sync/storeLabels';
import { KitButton, KitModal, KitTable } from '../kit';
import {
  discardChange,
  keepChoices,
  restoreAsNew,
  retryChange,
  type ActionContext,
  type SettledChange,
} from './changeActions';
import {
  changeMode,
  differingFields,
  fieldLabel,
  fieldValue,
  isHiddenField,
  recordTitle,
  type FieldChoice,
} from './changeTexts';
import { relativeTime } from './syncStatusTexts';
import styles from './SyncCentre.module.css';
import { formatDate } from '@tvh/common/dates/formatDate';

export interface DetailChange extends SettledChange {
  recordId: string;
  operation: string;
  status: string;
  kind: string | null;
  lastError: string | null;
  retryCount: number;
  createdAt: string;
}

type Loose = Record<string, unknown>;
const asObject = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});

const NOTES = {
  CONFLICT:
    'Someone else changed this record before your change arrived, so yours was not applied. Choose what to keep for each field that differs.',
  DELETED:
    'This record was deleted on another computer. Your change is kept here. You can restore it as a new record.',
  WAITING: 'Saved on this computer and waiting to be sent. Nothing for you to do.',
};

export function ChangeDetail({
  change,
  ctx,
  now,
  onClose,
  onDone,
}: {
  change: DetailChange;
  ctx: ActionContext;
  now: number;
  onClose: () => void;
  /** After a successful action, with the text the user is told. */
  onDone: (message: string) => void;
}) {
  const mode = changeMode(change.status, change.kind);
  const payload = asObject(change.payload);
  const server = asObject(change.serverCopy);
  const hasServerCopy = change.serverCopy !== null && typeof change.serverCopy === 'object';
  const differing = mode === 'CONFLICT' && hasServerCopy ? differingFields(payload, server) : [];
  const [choices, setChoices] = useState<Record<string, FieldChoice>>(() =>
    Object.fromEntries(differing.map((f) => [f, 'Yours' as FieldChoice])),
  );
  const [running, setRunning] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);

  const title = recordTitle(change.payload, change.serverCopy);
  const created = Date.parse(change.createdAt);
  const chosen = Object.values(choices);
  const allMine = chosen.every((c) => c === 'Yours');
  const allServer = differing.length > 0 && chosen.every((c) => c === "Server's");

  async function run(action: () => Promise<string | null>) {
    setRunning(true);
    setFailure(null);
    try {
      const message = await action();
      if (message === null) onClose();
      else onDone(message);
    } catch (err) {
      setFailure(err instanceof Error ? err.message : String(err));
    } finally {
      setRunning(false);
    }
  }

  async function copyDetails() {
    const details = {
      what: storeDisplayName(change.storeName),
      record: change.recordId,
      reason: change.lastError,
      change: change.payload,
    };
    try {
      await navigator.clipboard.writeText(JSON.stringify(details, null, 2));
    } catch {
      setFailure("Couldn't copy to the clipboard.");
    }
  }

  const discard = () => run(() => discardChange(ctx, change));
  const visible = Object.keys(payload).filter((f) => !isHiddenField(f));

  let note: string | null = null;
  if (mode === 'REJECTED') note = `The server refused this change: ${change.lastError ?? ''}`;
  else if (mode === 'FAILING')
    note = `This change keeps failing to send: ${change.lastError ?? ''}`;
  else note = NOTES[mode];

  let body = null;
  if (change.operation === 'delete') {
    body = <p>This change deletes the record.</p>;
  } else if (mode === 'CONFLICT' && hasServerCopy) {
    body =
      differing.length === 0 ? (
        <p>Your change and the server&apos;s copy now match. Sending it again is safe.</p>
      ) : (
        <KitTable
          rows={differing.map((field) => ({ field }))}
          rowKey={(r) => r.field}
          columns={[
            { head: 'Field', cell: (r) => fieldLabel(r.field) },
            { head: 'Yours', cell: (r) => fieldValue(payload[r.field]) },
            { head: 'On the server', cell: (r) => fieldValue(server[r.field]) },
            {
              head: 'Keep',
              cell: (r) => (
                <select
                  aria-label={`Keep ${fieldLabel(r.field)}`}
                  value={choices[r.field]}
                  onChange={(e) =>
                    setChoices({ ...choices, [r.field]: e.target.value as FieldChoice })
                  }
                >
                  <option value="Yours">Yours</option>
                  <option value="Server's">Server&apos;s</option>
                </select>
              ),
            },
          ]}
        />
      );
  } else if (visible.length > 0) {
    body = (
      <KitTable
        rows={visible.map((field) => ({ field }))}
        rowKey={(r) => r.field}
        columns={[
          { head: 'Field', cell: (r) => fieldLabel(r.field) },
          { head: 'Your value', cell: (r) => fieldValue(payload[r.field]) },
        ]}
      />
    );
  }

  return (
    <KitModal
      title={`${storeDisplayName(change.storeName)}: ${title ?? 'this record'}`}
      onClose={onClose}
      saving={running}
      closeOnOutsideClick
    >
      <p className={styles.meta}>
        Saved on this computer {relativeTime(change.createdAt, now)} (
        {Number.isNaN(created) ? '' : formatDate(created, true)})
        {change.retryCount > 0 ? ` · tried ${change.retryCount}×` : ''}
      </p>
      {note ? <p>{note}</p> : null}
      {body}
      {failure ? (
        <p className={styles.failure} role="alert">
          {failure}
        </p>
      ) : null}
      {mode !== 'WAITING' ? (
        <div className={styles.actions}>
          {mode === 'CONFLICT' && allServer ? null : (
            <KitButton kind="danger" busy={running} onClick={discard}>
              {mode === 'CONFLICT' ? "Keep the server's version" : 'Discard my change'}
            </KitButton>
          )}
          {mode === 'REJECTED' ? (
            <>
              <KitButton kind="ghost" disabled={running} onClick={copyDetails}>
                Copy details
              </KitButton>
              <KitButton busy={running} onClick={() => run(() => retryChange(ctx, change))}>
                Try again
              </KitButton>
            </>
          ) : null}
          {mode === 'DELETED' && change.operation !== 'delete' ? (
            <KitButton busy={running} onClick={() => run(() => restoreAsNew(ctx, change))}>
              Restore as a new record
            </KitButton>
          ) : null}
          {mode === 'FAILING' ? (
            <KitButton busy={running} onClick={() => run(() => retryChange(ctx, change))}>
              Retry now
            </KitButton>
          ) : null}
          {mode === 'CONFLICT' && allServer ? (
            <KitButton busy={running} onClick={discard}>
              Keep the server&apos;s version
            </KitButton>
          ) : null}
          {mode === 'CONFLICT' && !allServer ? (
            <KitButton
              busy={running}
              onClick={() =>
                run(() => keepChoices(ctx, { ...change, serverCopy: server }, choices))
              }
            >
              {allMine ? 'Keep mine' : 'Keep my choices'}
            </KitButton>
          ) : null}
        </div>
      ) : null}
    </KitModal>
  );
}
