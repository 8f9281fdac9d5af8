import type { ReactNode } from 'react';
import { KitField, KitInput, KitSelect } from '@/ui/kit';
import { enumOptions } from '../enumOptions';
import type { PersonForm } from '../staffInput';
import styles from './StaffLayout.module.css';

// The sections both new-staff forms share: identity, employment, address, emergency contact.

export const SEXES = ['MALE', 'FEMALE'] as const;
export const EMPLOYMENT_TYPES = ['FULL_TIME', 'PART_TIME', 'CONTRACT'] as const;

type Set = (key: keyof PersonForm, value: string) => void;

export function FormSection({ title, children }: { title: ReactNode; children?: ReactNode }) {
  return (
    <section
      className={styles.section}
      aria-label={typeof title === 'string' ? title.trim() : undefined}
    >
      <h2 className={styles.sectionTitle}>{title}</h2>
      {children}
    </section>
  );
}

function Text({
  label,
  name,
  form,
  set,
  type = 'text',
}: {
  label: string;
  name: keyof PersonForm;
  form: PersonForm;
  set: Set;
  type?: string;
}) {
  return (
    <KitField label={label}>
      <KitInput
        type={type}
        value={form[name]}
        min={type === 'number' ? 0 : undefined}
        onChange={(e) => set(name, e.target.value)}
      />
    </KitField>
  );
}

export function IdentityFields({ form, set }: { form: PersonForm; set: Set }) {
  return (
    <FormSection title="Identity & contact">
      <div className={styles.grid}>
        <Text label="Title" name="title" form={form} set={set} />
        <Text label="First name *" name="firstName" form={form} set={set} />
        <Text label="Last name *" name="lastName" form={form} set={set} />
        <Text label="Email *" name="email" form={form} set={set} type="email" />
        <Text label="Phone" name="phone" form={form} set={set} type="tel" />
        <Text label="Date of birth" name="dob" form={form} set={set} type="date" />
        <KitField label="Sex">
          <KitSelect
            options={enumOptions(SEXES)}
            placeholder="Not specified"
            value={form.sex}
            onChange={(e) => set('sex', e.target.value)}
          />
        </KitField>
      </div>
    </FormSection>
  );
}

export function EmploymentFields({
  form,
  set,
  departments,
}: {
  form: PersonForm;
  set: Set;
  /** Teachers pick a department here; non-teaching staff pick theirs under their role. */
  departments?: readonly string[];
}) {
  return (
    <FormSection title=" Employment">
      <div className={styles.grid}>
        {departments ? (
          <KitField label="Department">
            <KitSelect
              options={enumOptions(departments)}
              placeholder="Not specified"
              value={form.department}
              onChange={(e) => set('department', e.target.value)}
            />
          </KitField>
        ) : null}
        {departments ? (
          <Text label="Specialization" name="specialization" form={form} set={set} />
        ) : null}
        <KitField label="Employment type">
          <KitSelect
            options={enumOptions(EMPLOYMENT_TYPES)}
            value={form.employmentType}
            onChange={(e) => set('employmentType', e.target.value)}
          />
        </KitField>
        <Text label="Employment date" name="employmentDate" form={form} set={set} type="date" />
        <Text label="Qualification" name="qualification" form={form} set={set} />
        <Text
          label="Experience (years)"
          name="experienceYears"
          form={form}
          set={set}
          type="number"
        />
        <Text label="Salary" name="salary" form={form} set={set} type="number" />
      </div>
    </FormSection>
  );
}

export function AddressAndContactFields({ form, set }: { form: PersonForm; set: Set }) {
  return (
    <>
      <FormSection title="Address">
        <div className={styles.grid}>
          <Text label="Street" name="street" form={form} set={set} />
          <Text label="City" name="city" form={form} set={set} />
          <Text label="State" name="state" form={form} set={set} />
          <Text label="Country" name="country" form={form} set={set} />
        </div>
      </FormSection>
      <FormSection title="Emergency contact">
        <div className={styles.grid}>
          <Text label="Name" name="contactName" form={form} set={set} />
          <Text label="Relationship" name="contactRelationship" form={form} set={set} />
          <Text label="Phone" name="contactPhone" form={form} set={set} type="tel" />
          <Text label="Email" name="contactEmail" form={form} set={set} type="email" />
        </div>
      </FormSection>
    </>
  );
}
