import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { DUTY_PERMISSION_OPTIONS } from '@tvh/common/config/dutyPermissions';
import { CREATE_DUTY_ASSIGNMENT, CREATE_STAFF_DUTY } from '../api/staffDutyDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { failureText } from '@/ui/failureText';
import { KitField, KitInput, KitModal, KitSelect, KitTabs, KitTextArea, useNotify } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { capitalOnly, DUTY_PROOF_OPTIONS, DUTY_TYPES, WEEKDAY_SHORT } from './dutyFormat';
import {
  canSaveDuty,
  dutyInput,
  EMPTY_DUTY,
  needsSupervisor,
  type DutyForm,
  type DutyKind,
} from './dutyForm';
import styles from './Duties.module.css';

export interface StaffChoice {
  id: string;
  firstName?: string | null;
  lastName?: string | null;
  staffType?: string | null;
  [field: string]: unknown;
}

const KINDS = [
  ['once', 'Once'],
  ['weekly', 'Every week'],
] as const;

const kindOf = (s: StaffChoice) =>
  s.staffType === 'Teacher' || s.staffType === 'TEACHER' ? 'Teacher' : 'Non-Teaching Staff';

const toggled = (list: string[], key: string, on: boolean) =>
  on ? [...list.filter((k) => k !== key), key] : list.filter((k) => k !== key);

export function AssignDutyDialog({
  staff,
  schoolId,
  onClose,
  onSaved,
}: {
  staff: readonly StaffChoice[];
  schoolId: string | null;
  onClose: () => void;
  onSaved: () => void;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const [form, setForm] = useState<DutyForm>(EMPTY_DUTY);
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<DutyForm>) => setForm((f) => ({ ...f, ...patch }));
  const weekly = form.kind === 'weekly';

  const save = async () => {
    setSaving(true);
    try {
      await mutateOrThrow(client, weekly ? CREATE_DUTY_ASSIGNMENT : CREATE_STAFF_DUTY, {
        input: dutyInput(form, schoolId),
      });
      notify('success', weekly ? 'Added to the weekly rota.' : 'Duty assigned.');
      setForm(EMPTY_DUTY);
      onSaved();
      onClose();
    } catch (err) {
      notify('error', failureText(err, "Couldn't save the duty."));
    } finally {
      setSaving(false);
    }
  };

  const staffOptions = staff.map((s) => [s.id, `${staffDisplayName(s)} (${kindOf(s)})`] as const);
  return (
    <KitModal
      title="Assign Duty"
      onClose={() => {
        setForm(EMPTY_DUTY);
        onClose();
      }}
      onSave={() => void save()}
      saving={saving}
      canSave={canSaveDuty(form)}
      saveLabel={weekly ? 'Add to rota' : 'Assign Duty'}
    >
      <div className={styles.form}>
        <KitTabs<DutyKind> tabs={KINDS} value={form.kind} onChange={(kind) => set({ kind })} />
        <KitField label="Staff">
          <KitSelect
            value={form.staff}
            placeholder="Select staff member…"
            options={staffOptions}
            onChange={(e) =>
              set({
                staff: e.target.value,
                supervisor: form.supervisor === e.target.value ? '' : form.supervisor,
              })
            }
          />
        </KitField>
        <KitField label="Title">
          <KitInput
            value={form.title}
            placeholder="e.g. Gate duty"
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <KitField label="Description">
          <KitTextArea
            rows={2}
            value={form.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <div className={styles.pair}>
          <KitField label="Type">
            <KitSelect
              value={form.dutyType}
              options={DUTY_TYPES.map((t) => [t, capitalOnly(t)] as const)}
              onChange={(e) => set({ dutyType: e.target.value })}
            />
          </KitField>
          <KitField label="Location">
            <KitInput
              value={form.location}
              placeholder="e.g. Main Gate"
              onChange={(e) => set({ location: e.target.value })}
            />
          </KitField>
        </div>
        {weekly ? (
          <>
            <fieldset className={styles.group}>
              <legend>Weekdays</legend>
              <div className={styles.days}>
                {WEEKDAY_SHORT.map(([day, label]) => (
                  <label key={day} className={styles.check}>
                    <input
                      type="checkbox"
                      checked={form.weekdays.includes(day)}
                      onChange={(e) =>
                        set({ weekdays: toggled(form.weekdays, day, e.target.checked) })
                      }
                    />
                    {label}
                  </label>
                ))}
              </div>
            </fieldset>
            <div className={styles.pair}>
              <KitField label="From">
                <KitInput
                  type="date"
                  value={form.startDate}
                  max={form.endDate || undefined}
                  onChange={(e) => set({ startDate: e.target.value })}
                />
              </KitField>
              <KitField label="Until">
                <KitInput
                  type="date"
                  value={form.endDate}
                  min={form.startDate || undefined}
                  onChange={(e) => set({ endDate: e.target.value })}
                />
              </KitField>
            </div>
          </>
        ) : (
          <KitField label="Date">
            <KitInput
              type="date"
              value={form.date}
              onChange={(e) => set({ date: e.target.value })}
            />
          </KitField>
        )}
        <div className={styles.pair}>
          <KitField label="Start">
            <KitInput
              type="time"
              value={form.startTime}
              onChange={(e) => set({ startTime: e.target.value })}
            />
          </KitField>
          <KitField label="End">
            <KitInput
              type="time"
              value={form.endTime}
              onChange={(e) => set({ endTime: e.target.value })}
            />
          </KitField>
        </div>
        <fieldset className={styles.group}>
          <legend>What must they show?</legend>
          {DUTY_PROOF_OPTIONS.map((o) => (
            <label key={o.key} className={styles.option}>
              <input
                type="checkbox"
                checked={form.proof[o.key]}
                onChange={(e) => set({ proof: { ...form.proof, [o.key]: e.target.checked } })}
              />
              <span>
                <span className={styles.optionLabel}>{o.label}</span>
                <span className={styles.optionHint}>{o.hint}</span>
              </span>
            </label>
          ))}
        </fieldset>
        {weekly ? (
          <fieldset className={styles.group}>
            <legend>What may they do while this duty runs?</legend>
            <p className={styles.optionHint}>
              They have these from the duty&apos;s first day to its last, and lose them when it ends
              or is stopped. Security guards can already scan at the gate.
            </p>
            <div className={styles.permissionGrid}>
              {DUTY_PERMISSION_OPTIONS.map((o) => (
                <label key={o.key} className={styles.option}>
                  <input
                    type="checkbox"
                    checked={form.permissions.includes(o.key)}
                    onChange={(e) =>
                      set({ permissions: toggled(form.permissions, o.key, e.target.checked) })
                    }
                  />
                  <span>
                    <span className={styles.optionLabel}>{o.label}</span>
                    {o.hint ? <span className={styles.optionHint}>{o.hint}</span> : null}
                  </span>
                </label>
              ))}
            </div>
          </fieldset>
        ) : null}
        <KitField label="Supervisor">
          <KitSelect
            value={form.supervisor}
            placeholder="None"
            options={staffOptions.filter(([id]) => id !== form.staff)}
            onChange={(e) => set({ supervisor: e.target.value })}
          />
        </KitField>
        {needsSupervisor(form) ? (
          <p className={styles.warning} role="alert">
            Choose a supervisor to sign it off.
          </p>
        ) : null}
      </div>
    </KitModal>
  );
}
