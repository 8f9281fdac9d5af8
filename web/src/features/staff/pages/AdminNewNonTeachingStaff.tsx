// "Add a new staff member": non-teaching staff are created on the server only.
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { CREATE_NON_TEACHING_STAFF } from '../api/staffDocuments';
import { useServerMutation } from '@/ui/data/useServerMutation';
import { KitButton, KitField, KitPage, KitSelect, useNotify, useSchoolId } from '@/ui/kit';
import {
  AddressAndContactFields,
  EmploymentFields,
  FormSection,
  IdentityFields,
} from '../components/PersonFields';
import styles from '../components/StaffLayout.module.css';
import { enumOptions } from '../enumOptions';
import { useStaffBriefs } from '../hooks/useStaffBriefs';
import { EMPTY_PERSON, personCheck, personInput, type PersonForm } from '../staffInput';
import { SHIFTS, STAFF_DEPARTMENTS, supervisorLabel } from '../staffRoleOptions';
import { NON_TEACHING_ROLES, ROLE_CATEGORIES } from '@tvh/common/config/staffRoles';

interface RoleForm {
  role: string;
  roleCategory: string;
  department: string;
  shift: string;
  supervisor: string;
}

const EMPTY_ROLE: RoleForm = {
  role: '',
  roleCategory: '',
  department: '',
  shift: '',
  supervisor: '',
};

export function AdminNewNonTeachingStaff() {
  const navigate = useNavigate();
  const notify = useNotify();
  const schoolId = useSchoolId('admin');
  const staff = useStaffBriefs();
  const [create] = useServerMutation<{ createNonTeachingStaff?: { id?: string } | null }>(
    CREATE_NON_TEACHING_STAFF,
  );
  const [form, setForm] = useState<PersonForm>(EMPTY_PERSON);
  const [role, setRole] = useState<RoleForm>(EMPTY_ROLE);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const set = (key: keyof PersonForm, value: string) => setForm((f) => ({ ...f, [key]: value }));
  const setR = (key: keyof RoleForm, value: string) => setRole((f) => ({ ...f, [key]: value }));

  const submit = async () => {
    const problem =
      personCheck(form) ??
      (!role.role ? 'Role is required.' : !role.roleCategory ? 'Role category is required.' : null);
    if (problem) {
      setError(problem);
      return;
    }
    setError(null);
    const input: Record<string, unknown> = {
      school: schoolId ?? undefined,
      ...personInput({ ...form, department: '', specialization: '' }, { isoDates: true }),
      role: role.role,
      roleCategory: role.roleCategory,
    };
    for (const key of ['department', 'shift', 'supervisor'] as const)
      if (role[key]) input[key] = role[key];
    setSaving(true);
    try {
      const answer = await create({ variables: { input } });
      const created = answer.data.createNonTeachingStaff;
      if (!created?.id) throw new Error('Could not create the staff member.');
      notify(
        'success',
        `${input.firstName as string} ${input.lastName as string} was added. Their initial password is their last name, lowercase — ask them to change it on first login.`,
      );
      navigate(`/admin/staff/non-teaching-staff/${created.id}`);
    } catch (err) {
      const message = (err instanceof Error && err.message) || 'Could not create the staff member.';
      setError(message);
      notify('error', message);
    } finally {
      setSaving(false);
    }
  };

  return (
    <KitPage
      title="Add a new staff member"
      hint="For non-teaching staff — secretaries, librarians, security, maintenance, and other support roles. Teachers are added from a separate form."
    >
      <div className={styles.form}>
        {error ? (
          <p className={styles.banner} role="alert">
            {error}
          </p>
        ) : null}
        <IdentityFields form={form} set={set} />
        <FormSection title=" Role & supervision">
          <div className={styles.grid}>
            <KitField label="Role *">
              <KitSelect
                options={enumOptions(NON_TEACHING_ROLES)}
                placeholder="Select a role…"
                value={role.role}
                onChange={(e) => setR('role', e.target.value)}
              />
            </KitField>
            <KitField label="Role category *">
              <KitSelect
                options={enumOptions(ROLE_CATEGORIES)}
                placeholder="Select a category…"
                value={role.roleCategory}
                onChange={(e) => setR('roleCategory', e.target.value)}
              />
            </KitField>
            <KitField label="Department">
              <KitSelect
                options={enumOptions(STAFF_DEPARTMENTS)}
                placeholder="Not specified"
                value={role.department}
                onChange={(e) => setR('department', e.target.value)}
              />
            </KitField>
            <KitField label="Shift">
              <KitSelect
                options={enumOptions(SHIFTS)}
                placeholder="Not specified"
                value={role.shift}
                onChange={(e) => setR('shift', e.target.value)}
              />
            </KitField>
            <KitField label="Supervisor">
              <KitSelect
                options={staff.map((p) => [String(p.id), supervisorLabel(p)] as const)}
                placeholder="No supervisor"
                value={role.supervisor}
                onChange={(e) => setR('supervisor', e.target.value)}
              />
            </KitField>
          </div>
        </FormSection>
        <EmploymentFields form={form} set={set} />
        <AddressAndContactFields form={form} set={set} />
        <p className={styles.note}>
          Assigned equipment and license details can be added afterwards from this staff
          member&apos;s profile, once they&apos;ve been created.
        </p>
        <div className={styles.actions}>
          <KitButton kind="ghost" disabled={saving} onClick={() => navigate(-1)}>
            Cancel
          </KitButton>
          <KitButton busy={saving} onClick={() => void submit()} busyLabel="Creating…">
            Create staff member
          </KitButton>
        </div>
      </div>
    </KitPage>
  );
}
