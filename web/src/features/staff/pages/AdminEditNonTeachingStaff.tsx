// Changing one non-teaching staff member, section by section.
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import {
  GET_NON_TEACHING_STAFF_DETAIL,
  UPDATE_NON_TEACHING_STAFF_PROFILE,
} from '../api/staffDocuments';
import { KitButton, KitField, KitInput, KitPage, KitSelect, useNotify } from '@/ui/kit';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { Field, Fields } from '../components/DetailParts';
import { FormSection } from '../components/PersonFields';
import { ProfileSection } from '../components/ProfileSection';
import styles from '../components/StaffLayout.module.css';
import { StaffPermissionsEditor } from '../components/StaffPermissionsEditor';
import { enumOptions, enumWords } from '../enumOptions';
import { useEditRecord } from '../hooks/useEditRecord';
import { useStaffBriefs } from '../hooks/useStaffBriefs';
import { useStaffProfileSave } from '../hooks/useStaffProfileSave';
import type { ProfileKey } from '../profileForm';
import { dateInputValue, formatDayUtc } from '../staffFormat';
import {
  equipmentToSend,
  licenceToSend,
  roleFieldsToSend,
  type EquipmentRow,
} from '../staffSections';
import { SHIFTS, STAFF_DEPARTMENTS, supervisorLabel } from '../staffRoleOptions';
import { NON_TEACHING_ROLES, ROLE_CATEGORIES } from '@tvh/common/config/staffRoles';

type Rec = Record<string, unknown>;
type Save = (fields: Rec, label: string) => Promise<boolean>;

const PROFILE: readonly ProfileKey[] = [
  'title',
  'firstName',
  'lastName',
  'email',
  'phone',
  'dob',
  'sex',
  'employmentType',
  'employmentDate',
  'qualification',
  'salary',
  'experienceYears',
];

const obj = (v: unknown): Rec =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {};
const idOf = (v: unknown) => (typeof v === 'string' ? v : String(obj(v).id ?? ''));

function EditButtons({
  editing,
  saving,
  onEdit,
  onCancel,
  onSave,
}: {
  editing: boolean;
  saving: boolean;
  onEdit: () => void;
  onCancel: () => void;
  onSave: () => void;
}) {
  return (
    <div className={styles.actions}>
      {editing ? (
        <>
          <KitButton kind="ghost" disabled={saving} onClick={onCancel}>
            Cancel
          </KitButton>
          <KitButton busy={saving} onClick={onSave} busyLabel="Saving…">
            Save
          </KitButton>
        </>
      ) : (
        <KitButton kind="ghost" onClick={onEdit}>
          Edit
        </KitButton>
      )}
    </div>
  );
}

function useSection(save: () => Promise<boolean>) {
  const [editing, setEditing] = useState(false);
  const [saving, setSaving] = useState(false);
  const run = async () => {
    setSaving(true);
    try {
      if (await save()) setEditing(false);
    } finally {
      setSaving(false);
    }
  };
  return { editing, saving, setEditing, run };
}

function RoleSection({ record, id, save }: { record: Rec; id: string; save: Save }) {
  const staff = useStaffBriefs().filter((p) => String(p.id) !== id);
  const initial = () => ({
    role: String(record.role ?? ''),
    roleCategory: String(record.roleCategory ?? ''),
    department: String(record.department ?? ''),
    shift: String(record.shift ?? ''),
    supervisor: idOf(record.supervisor ?? record.supervisorId),
    subordinates: (Array.isArray(record.subordinates) ? record.subordinates : [])
      .map(idOf)
      .filter(Boolean),
  });
  const [form, setForm] = useState(initial);
  const notify = useNotify();
  const s = useSection(async () => {
    const problem = !form.role
      ? 'Role is required.'
      : !form.roleCategory
        ? 'Role category is required.'
        : null;
    if (problem) {
      notify('error', problem);
      return false;
    }
    return save(roleFieldsToSend(form), 'Role & supervision updated');
  });
  useEffect(() => {
    if (!s.editing) setForm(initial());
    // eslint-disable-next-line react-hooks/exhaustive-deps -- follows the record while not editing
  }, [record, s.editing]);
  const menu = (
    key: 'role' | 'roleCategory' | 'department' | 'shift',
    label: string,
    values: readonly string[],
    empty: string,
  ) => (
    <KitField label={label}>
      <KitSelect
        options={enumOptions(values)}
        placeholder={empty}
        value={form[key]}
        onChange={(e) => setForm((f) => ({ ...f, [key]: e.target.value }))}
      />
    </KitField>
  );
  const reports = Array.isArray(record.subordinates) ? (record.subordinates as Rec[]) : [];
  const others = staff.filter((p) => String(p.id) !== form.supervisor);
  return (
    <FormSection title=" Role & supervision">
      {s.editing ? (
        <>
          <div className={styles.grid}>
            {menu('role', 'Role', NON_TEACHING_ROLES, 'Not set')}
            {menu('roleCategory', 'Role category', ROLE_CATEGORIES, 'Not set')}
            {menu('department', 'Department', STAFF_DEPARTMENTS, 'Not specified')}
            {menu('shift', 'Shift', SHIFTS, 'Not specified')}
            <KitField label="Supervisor">
              <KitSelect
                options={staff.map((p) => [String(p.id), supervisorLabel(p)] as const)}
                placeholder="No supervisor"
                value={form.supervisor}
                onChange={(e) => setForm((f) => ({ ...f, supervisor: e.target.value }))}
              />
            </KitField>
          </div>
          <KitField label="Direct reports">
            {others.length ? (
              <div className={styles.chips}>
                {others.map((p) => {
                  const on = form.subordinates.includes(String(p.id));
                  return (
                    <button
                      type="button"
                      key={String(p.id)}
                      aria-pressed={on}
                      className={`${styles.chip} ${on ? styles.chipOn : ''}`}
                      onClick={() =>
                        setForm((f) => ({
                          ...f,
                          subordinates: on
                            ? f.subordinates.filter((x) => x !== String(p.id))
                            : [...f.subordinates, String(p.id)],
                        }))
                      }
                    >
                      {supervisorLabel(p)}
                    </button>
                  );
                })}
              </div>
            ) : (
              <span className={styles.muted}>No other staff members exist yet.</span>
            )}
          </KitField>
        </>
      ) : (
        <Fields>
          <Field label="Role">{enumWords(record.role)}</Field>
          <Field label="Role category">{enumWords(record.roleCategory)}</Field>
          <Field label="Department">{enumWords(record.department)}</Field>
          <Field label="Shift">{enumWords(record.shift)}</Field>
          <Field label="Supervisor">
            {record.supervisor ? staffDisplayName(obj(record.supervisor)) : 'No supervisor'}
          </Field>
          <Field label="Direct reports">
            {reports.length
              ? reports.map((p) => staffDisplayName(p)).join(', ')
              : 'No direct reports'}
          </Field>
        </Fields>
      )}
      <EditButtons
        editing={s.editing}
        saving={s.saving}
        onEdit={() => s.setEditing(true)}
        onCancel={() => s.setEditing(false)}
        onSave={() => void s.run()}
      />
    </FormSection>
  );
}

function EquipmentSection({ record, save }: { record: Rec; save: Save }) {
  const held = (Array.isArray(record.assignedEquipment) ? record.assignedEquipment : []) as Rec[];
  const initial = (): EquipmentRow[] =>
    held.map((e, i) => ({
      key: String(e.id ?? i),
      name: String(e.name ?? ''),
      serialNumber: String(e.serialNumber ?? ''),
      assignedDate: dateInputValue(e.assignedDate),
    }));
  const [rows, setRows] = useState<EquipmentRow[]>(initial);
  const s = useSection(() =>
    save({ assignedEquipment: equipmentToSend(rows) }, 'Assigned equipment updated'),
  );
  const change = (key: string, field: keyof EquipmentRow, value: string) =>
    setRows((all) => all.map((r) => (r.key === key ? { ...r, [field]: value } : r)));
  return (
    <FormSection title=" Assigned equipment">
      {s.editing ? (
        <>
          {rows.map((row) => (
            <div key={row.key} className={styles.row}>
              <div className={styles.grow}>
                <KitInput
                  aria-label="Equipment name"
                  placeholder="Equipment name"
                  value={row.name}
                  onChange={(e) => change(row.key, 'name', e.target.value)}
                />
              </div>
              <div className={styles.grow}>
                <KitInput
                  aria-label="Serial number"
                  placeholder="Serial number"
                  value={row.serialNumber}
                  onChange={(e) => change(row.key, 'serialNumber', e.target.value)}
                />
              </div>
              <KitInput
                type="date"
                aria-label="Assigned date"
                value={row.assignedDate}
                onChange={(e) => change(row.key, 'assignedDate', e.target.value)}
              />
              <KitButton
                kind="ghost"
                aria-label="Remove equipment"
                onClick={() => setRows((all) => all.filter((r) => r.key !== row.key))}
              >
                ✕
              </KitButton>
            </div>
          ))}
          <div>
            <KitButton
              kind="ghost"
              onClick={() =>
                setRows((all) => [
                  ...all,
                  {
                    key: `new-${all.length}-${Date.now()}`,
                    name: '',
                    serialNumber: '',
                    assignedDate: '',
                  },
                ])
              }
            >
              + Add equipment
            </KitButton>
          </div>
        </>
      ) : held.length ? (
        <ul className={styles.list}>
          {held.map((e, i) => (
            <li key={String(e.id ?? i)} className={styles.listItem}>
              <strong>{String(e.name ?? '')}</strong>
              <span className={styles.muted}>
                {e.serialNumber ? `S/N: ${String(e.serialNumber)}` : 'No serial'}
                {e.assignedDate ? ` · ${formatDayUtc(e.assignedDate)}` : ''}
              </span>
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.muted}>No equipment assigned</p>
      )}
      <EditButtons
        editing={s.editing}
        saving={s.saving}
        onEdit={() => {
          setRows(initial());
          s.setEditing(true);
        }}
        onCancel={() => s.setEditing(false)}
        onSave={() => void s.run()}
      />
    </FormSection>
  );
}

function LicenceSection({ record, save }: { record: Rec; save: Save }) {
  const licence = obj(record.license);
  const initial = () => ({
    number: String(licence.number ?? ''),
    type: String(licence.type ?? ''),
    expiryDate: dateInputValue(licence.expiryDate),
  });
  const [form, setForm] = useState(initial);
  const s = useSection(() => save({ license: licenceToSend(form) }, 'License updated'));
  return (
    <FormSection title=" License">
      {s.editing ? (
        <div className={styles.grid}>
          <KitField label="License number">
            <KitInput
              value={form.number}
              onChange={(e) => setForm((f) => ({ ...f, number: e.target.value }))}
            />
          </KitField>
          <KitField label="License type">
            <KitInput
              value={form.type}
              onChange={(e) => setForm((f) => ({ ...f, type: e.target.value }))}
            />
          </KitField>
          <KitField label="Expiry date">
            <KitInput
              type="date"
              value={form.expiryDate}
              onChange={(e) => setForm((f) => ({ ...f, expiryDate: e.target.value }))}
            />
          </KitField>
        </div>
      ) : (
        <Fields>
          <Field label="License number">{String(licence.number ?? '')}</Field>
          <Field label="License type">{String(licence.type ?? '')}</Field>
          <Field label="Expiry date">{formatDayUtc(licence.expiryDate)}</Field>
        </Fields>
      )}
      <EditButtons
        editing={s.editing}
        saving={s.saving}
        onEdit={() => {
          setForm(initial());
          s.setEditing(true);
        }}
        onCancel={() => s.setEditing(false)}
        onSave={() => void s.run()}
      />
    </FormSection>
  );
}

export function AdminEditNonTeachingStaff() {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const { record, loading, refresh } = useEditRecord(
    'non_teaching_staff_with_details',
    GET_NON_TEACHING_STAFF_DETAIL,
    'nonTeachingStaff',
    id,
  );
  const save = useStaffProfileSave({
    store: 'non_teaching_staff',
    id,
    document: UPDATE_NON_TEACHING_STAFF_PROFILE,
    afterSave: refresh,
  });

  if (!id) return <p className={styles.note}>No staff member was specified.</p>;
  if (!record) {
    if (loading) return <p className={styles.note}>Loading staff record…</p>;
    return (
      <KitPage title="This staff member could not be found.">
        <div>
          <KitButton kind="ghost" onClick={() => navigate(-1)}>
            ← Go back
          </KitButton>
        </div>
      </KitPage>
    );
  }

  return (
    <KitPage
      title={`Editing ${staffDisplayName(record)}`}
      hint={String(record.email ?? '')}
      actions={
        <KitButton kind="ghost" onClick={() => navigate(-1)}>
          ← Back
        </KitButton>
      }
    >
      <div className={styles.form}>
        <ProfileSection
          record={record}
          keys={PROFILE}
          onSave={(fields) => save(fields, 'Profile updated')}
        />
        <RoleSection record={record} id={id} save={save} />
        <FormSection title=" Permissions">
          <StaffPermissionsEditor
            permissions={record.permissions as unknown[] | null}
            onSave={(list) => save({ permissions: list }, 'Permissions updated')}
          />
        </FormSection>
        <EquipmentSection record={record} save={save} />
        <LicenceSection record={record} save={save} />
      </div>
    </KitPage>
  );
}
