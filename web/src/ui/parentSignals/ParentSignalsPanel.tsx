// "Who has seen it": which parents an item sent to them reached, opened and acknowledged, and a
// follow-up to those who have not. Read from the server each time; nothing is kept locally.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { PARENT_SIGNALS, SEND_PARENT_FOLLOW_UP } from '../../sync/operations/parentSignalDocuments';
import { queryOrThrow } from '../data/serverCall';
import { failureText } from '../failureText';
import { KitBadge } from '../kit/KitBadge';
import { KitButton } from '../kit/KitButton';
import { KitSelect, KitTextArea } from '../kit/KitControls';
import { KitField } from '../kit/KitField';
import { useToastedMutation } from '../data/useServerMutation';
import {
  canSendFollowUp,
  channelLine,
  filterSignalRows,
  FOLLOW_UP_AUDIENCES,
  FOLLOW_UP_MAX,
  ROW_FILTERS,
  signalBadge,
  type FollowUpAudience,
  type ParentItemKind,
  type RowFilter,
  type SignalRow,
} from './signalRows';
import styles from './ParentSignals.module.css';

interface Counts {
  parents?: number | null;
  reached?: number | null;
  opened?: number | null;
  acknowledged?: number | null;
  noRoute?: number | null;
}

interface Signals extends Counts {
  title?: string | null;
  byClass?: Array<Counts & { label?: string | null }> | null;
  rows?: SignalRow[] | null;
  note?: string | null;
  emailNote?: string | null;
  canFollowUp?: boolean | null;
}

const TILES: ReadonlyArray<readonly [keyof Counts, string]> = [
  ['parents', 'Parents'],
  ['reached', 'Reached'],
  ['opened', 'Opened'],
  ['acknowledged', 'Acknowledged'],
  ['noRoute', 'App inbox only'],
];

/** The panel's title: "Who has seen: <title>" once the item is known. */
export const signalsTitle = (signals: { title?: string | null } | null) =>
  signals?.title ? `Who has seen: ${signals.title}` : 'Who has seen it';

export function ParentSignalsPanel({
  kind,
  id,
  onTitle,
}: {
  kind: ParentItemKind;
  id: string;
  onTitle?: (title: string) => void;
}) {
  const client = useApolloClient();
  const sendMutation = useToastedMutation();
  const [state, setState] = useState<{ signals: Signals | null; error: string; loading: boolean }>({
    signals: null,
    error: '',
    loading: true,
  });
  const [filter, setFilter] = useState<RowFilter>('ALL');
  const [audience, setAudience] = useState<FollowUpAudience>('NOT_OPENED');
  const [message, setMessage] = useState('');
  const [sending, setSending] = useState(false);

  const load = useCallback(async () => {
    try {
      const data = await queryOrThrow(client, PARENT_SIGNALS, { kind, id });
      setState({ signals: data.parentSignals, error: '', loading: false });
    } catch (err) {
      setState({ signals: null, error: failureText(err, 'An error occurred'), loading: false });
    }
  }, [client, kind, id]);

  useEffect(() => {
    void load();
  }, [load]);

  const title = signalsTitle(state.signals);
  useEffect(() => {
    onTitle?.(title);
  }, [onTitle, title]);

  if (state.loading) return <p className={styles.muted}>Loading…</p>;
  if (state.error)
    return (
      <p className={styles.error} role="alert">
        {state.error}
      </p>
    );
  const signals = state.signals ?? {};
  const rows = filterSignalRows(signals.rows ?? [], filter);
  const byClass = signals.byClass ?? [];

  const send = async () => {
    setSending(true);
    const done = await sendMutation(
      SEND_PARENT_FOLLOW_UP,
      { kind, id, audience, message: message.trim() },
      'Follow-up sent',
    );
    setSending(false);
    if (!done) return;
    setMessage('');
    await load();
  };

  return (
    <div className={styles.panel}>
      {signals.note ? <p className={styles.muted}>{signals.note}</p> : null}
      <div className={styles.tiles}>
        {TILES.map(([key, label]) => (
          <div key={key} className={styles.tile}>
            <span className={styles.tileLabel}>{label}</span>
            <strong className={styles.tileValue}>{signals[key] ?? 0}</strong>
          </div>
        ))}
      </div>
      {signals.emailNote ? <p className={styles.muted}>{signals.emailNote}</p> : null}
      {byClass.length > 1 ? (
        <table className={styles.table} aria-label="By class">
          <thead>
            <tr>
              {['Class', 'Parents', 'Reached', 'Opened', 'Acknowledged'].map((h) => (
                <th key={h} scope="col">
                  {h}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {byClass.map((c) => (
              <tr key={c.label ?? ''}>
                <th scope="row">{c.label}</th>
                <td>{c.parents ?? 0}</td>
                <td>{c.reached ?? 0}</td>
                <td>{c.opened ?? 0}</td>
                <td>{c.acknowledged ?? 0}</td>
              </tr>
            ))}
          </tbody>
        </table>
      ) : null}
      <KitField label="Show">
        <KitSelect
          value={filter}
          onChange={(e) => setFilter(e.target.value as RowFilter)}
          options={ROW_FILTERS}
        />
      </KitField>
      {rows.length ? (
        <ul className={styles.rows}>
          {rows.map((r) => {
            const badge = signalBadge(r);
            const line = channelLine(r);
            return (
              <li key={r.parentId} className={styles.row} aria-label={r.parentName ?? ''}>
                <div className={styles.rowHead}>
                  <strong>{r.parentName}</strong>
                  <KitBadge tone={badge.tone}>{badge.text}</KitBadge>
                </div>
                {r.children?.length ? (
                  <span className={styles.muted}>{r.children.join(', ')}</span>
                ) : null}
                {line ? <span className={styles.muted}>{line}</span> : null}
              </li>
            );
          })}
        </ul>
      ) : (
        <p className={styles.muted}>No parent here.</p>
      )}
      {signals.canFollowUp ? (
        <section className={styles.followUp} aria-label="Send a follow-up">
          <h3 className={styles.heading}>Send a follow-up</h3>
          <KitField label="Send to">
            <KitSelect
              value={audience}
              onChange={(e) => setAudience(e.target.value as FollowUpAudience)}
              options={FOLLOW_UP_AUDIENCES}
            />
          </KitField>
          <KitField label="Message">
            <KitTextArea
              value={message}
              maxLength={FOLLOW_UP_MAX}
              placeholder="e.g. Please read the note about Friday's early closing and confirm in the app."
              onChange={(e) => setMessage(e.target.value)}
            />
          </KitField>
          <div>
            <KitButton
              busy={sending}
              disabled={!canSendFollowUp(message)}
              onClick={() => void send()}
              busyLabel="Sending…"
            >
              Send follow-up
            </KitButton>
          </div>
          <p className={styles.muted}>At most two follow-ups a day can be sent about one item.</p>
        </section>
      ) : null}
    </div>
  );
}
