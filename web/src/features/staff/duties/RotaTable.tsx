import { useApolloClient } from '@apollo/client';
import { Fragment, useState } from 'react';
import { DUTY_PERMISSION_OPTIONS } from '@tvh/common/config/dutyPermissions';
import { UPDATE_DUTY_ASSIGNMENT } from '../api/staffDutyDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { formatDate } from '@tvh/common/dates/formatDate';
import { failureText } from '@/ui/failureText';
import { KitButton, useNotify } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { permissionsLine, proofSummary, WEEKDAY_SHORT } from './dutyFormat';
import type { DutyAssignment } from './dutyTypes';
import { PostCodeButton } from './PostCodeButton';
import styles from './Duties.module.css';

const SHORT = new Map(WEEKDAY_SHORT);

function whenText(a: DutyAssignment): string {
  const days = (a.weekdays ?? []).map((d) => SHORT.get(d) ?? d).join(', ');
  return `${days} · ${a.startTime ?? ''}–${a.endTime ?? ''}`;
}

function PermissionsEditor({
  assignment,
  onDone,
}: {
  assignment: DutyAssignment;
  onDone: (saved: boolean) => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [chosen, setChosen] = useState<string[]>(assignment.permissions ?? []);
  const [saving, setSaving] = useState(false);
  const save = async () => {
    setSaving(true);
    try {
      await mutateOrThrow(client, UPDATE_DUTY_ASSIGNMENT, {
        input: { id: assignment.id, permissions: chosen },
      });
      notify('success', 'Permissions saved. They apply while the duty runs.');
      onDone(true);
    } catch (err) {
      notify('error', failureText(err, "Couldn't save the permissions."));
    } finally {
      setSaving(false);
    }
  };
  return (
    <fieldset className={styles.group}>
      <legend>Allowed while this duty runs</legend>
      <div className={styles.permissionGrid}>
        {DUTY_PERMISSION_OPTIONS.map((o) => (
          <label key={o.key} className={styles.option}>
            <input
              type="checkbox"
              checked={chosen.includes(o.key)}
              onChange={(e) =>
                setChosen((list) =>
                  e.target.checked ? [...list, o.key] : list.filter((k) => k !== o.key),
                )
              }
            />
            <span>
              <span className={styles.optionLabel}>{o.label}</span>
              {o.hint ? <span className={styles.optionHint}>{o.hint}</span> : null}
            </span>
          </label>
        ))}
      </div>
      <div className={styles.rowActions}>
        <KitButton busy={saving} onClick={() => void save()}>
          Save
        </KitButton>
        <KitButton kind="ghost" disabled={saving} onClick={() => onDone(false)}>
          Cancel
        </KitButton>
      </div>
    </fieldset>
  );
}

export function RotaTable({
  rota,
  loading,
  error,
  onChanged,
}: {
  rota: readonly DutyAssignment[];
  loading: boolean;
  error?: unknown;
  onChanged: () => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [editing, setEditing] = useState<string | null>(null);
  const toggle = async (a: DutyAssignment) => {
    try {
      await mutateOrThrow(client, UPDATE_DUTY_ASSIGNMENT, {
        input: { id: a.id, isActive: a.isActive === false },
      });
      onChanged();
    } catch (err) {
      notify('error', failureText(err, "Couldn't update the rota."));
    }
  };
  if (error) return <p className={styles.error}>{failureText(error, 'Something went wrong.')}</p>;
  if (loading && rota.length === 0) return <p className={styles.notice}>Loading…</p>;
  if (rota.length === 0)
    return <p className={styles.notice}>No weekly duties yet. Use New Duty → Every week.</p>;
  return (
    <div className={styles.tableWrap}>
      <table className={styles.table}>
        <thead>
          <tr>
            <th>Staff</th>
            <th>Duty</th>
            <th>When</th>
            <th>Proof</th>
            <th>Actions</th>
          </tr>
        </thead>
        <tbody>
          {rota.map((a) => (
            <Fragment key={a.id}>
              <tr className={a.isActive === false ? styles.stopped : undefined}>
                <td>{a.staff ? staffDisplayName(a.staff) : '—'}</td>
                <td>
                  <div className={styles.stack}>
                    <span className={styles.strong}>{a.title}</span>
                    {a.location ? <span className={styles.sub}>{a.location}</span> : null}
                  </div>
                </td>
                <td>
                  <div className={styles.stack}>
                    <span>{whenText(a)}</span>
                    <span className={styles.sub}>
                      {formatDate(a.startDate)} to {formatDate(a.endDate)}
                    </span>
                  </div>
                </td>
                <td>
                  <div className={styles.stack}>
                    <span>{proofSummary(a.proof)}</span>
                    {a.supervisor ? (
                      <span className={styles.sub}>
                        Supervisor: {staffDisplayName(a.supervisor)}
                      </span>
                    ) : null}
                    {a.permissions?.length ? (
                      <span className={styles.sub}>{permissionsLine(a.permissions)}</span>
                    ) : null}
                  </div>
                </td>
                <td>
                  <div className={styles.rowActions}>
                    {a.proof?.postCode ? <PostCodeButton owner={a.id} /> : null}
                    <KitButton kind="ghost" onClick={() => setEditing(a.id)}>
                      Permissions
                    </KitButton>
                    <KitButton kind="ghost" onClick={() => void toggle(a)}>
                      {a.isActive === false ? 'Resume' : 'Stop'}
                    </KitButton>
                  </div>
                </td>
              </tr>
              {editing === a.id ? (
                <tr>
                  <td colSpan={5}>
                    <PermissionsEditor
                      assignment={a}
                      onDone={(saved) => {
                        setEditing(null);
                        if (saved) onChanged();
                      }}
                    />
                  </td>
                </tr>
              ) : null}
            </Fragment>
          ))}
        </tbody>
      </table>
    </div>
  );
}
