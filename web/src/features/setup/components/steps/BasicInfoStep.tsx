import { useState } from 'react';
import { HexColorPicker } from 'react-colorful';
import { takeSetupPassword } from '@/auth/setupPassword';
import { BASIC_SETUP } from '../../api/setupDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { Upload } from '@/ui/images';
import { KitField, KitInput, useNotify } from '@/ui/kit';
import {
  basicInfoProblem,
  HEX_COLOUR,
  shortAddressFields,
  type BasicInfoForm,
  type BasicInfoProblem,
  type BasicInfoSection,
} from '../../basicInfoRules';
import { StepFrame } from '../StepFrame';
import type { StepProps } from './stepProps';
import form from '../setupForm.module.css';
import styles from './BasicInfoStep.module.css';

const SECTIONS: ReadonlyArray<[BasicInfoSection, string]> = [
  ['address', "Set up your school's address"],
  ['colour', "Choose your school's theme color"],
  ['images', "Upload your school's logo and banner"],
];

const CHECKLIST = [
  "Enter your organization's name, country, and phone number",
  'Choose a theme color from a color picker to represent your brand.',
  'Upload branding materials e.g., a banner image for your dashboard or profile header',
  'Review all the entered details and uploaded branding materials',
  'Confirm the details to save and continue.',
];

const textOf = (v: unknown) => (typeof v === 'string' ? v : '');

function initialForm(school: Record<string, unknown>): BasicInfoForm {
  const address = (school.address ?? {}) as Record<string, unknown>;
  const branding = (school.branding ?? {}) as Record<string, unknown>;
  return {
    street: textOf(address.street),
    city: textOf(address.city),
    state: textOf(address.state),
    country: textOf(address.country),
    phone: textOf(school.phone),
    themeColor: textOf(branding.themeColor),
    logo: textOf(branding.logo),
    banner: textOf(branding.banner),
  };
}

/** Step 1: the school's address, phone, colour, logo and banner. */
export function BasicInfoStep({ school, save, running, onSaved }: StepProps) {
  const notify = useNotify();
  const online = useIsOnline();
  const [open, setOpen] = useState<BasicInfoSection>('address');
  const [values, setValues] = useState(() => initialForm(school));
  // The refusal of the last press, said inside the section that holds it until that is mended.
  const [refusal, setRefusal] = useState<BasicInfoProblem | null>(null);
  const set = (patch: Partial<BasicInfoForm>) => setValues((v) => ({ ...v, ...patch }));
  const current = refusal ? basicInfoProblem(values) : null;
  const shownRefusal = current && current.section === refusal?.section ? current : null;
  const marked = new Set<string>(
    shownRefusal?.section === 'address' ? shortAddressFields(values) : [],
  );
  if (shownRefusal?.section === 'colour') marked.add('themeColor');
  const invalid = (key: keyof BasicInfoForm) => (marked.has(key) ? true : undefined);

  const submit = async () => {
    const problem = basicInfoProblem(values);
    setRefusal(problem);
    if (problem) {
      // The section at fault opens, so the press is answered where the missing value goes.
      setOpen(problem.section);
      notify('error', problem.message);
      return;
    }
    const password = takeSetupPassword();
    const saved = await save(BASIC_SETUP, 'basicSetup', {
      address: {
        street: values.street.trim(),
        city: values.city.trim(),
        state: values.state.trim(),
        country: values.country.trim(),
      },
      phone: values.phone,
      branding: {
        banner: values.banner,
        logo: values.logo,
        themeColor: values.themeColor,
        stamp: '',
      },
      email: school.email,
      id: school.id,
      name: school.name,
      ...(password ? { password } : {}),
    });
    if (saved) onSaved();
  };

  const field = (key: keyof BasicInfoForm, label: string, placeholder: string) => (
    <KitField label={label}>
      <KitInput
        value={values[key]}
        aria-invalid={invalid(key)}
        placeholder={placeholder}
        onChange={(e) => set({ [key]: e.target.value })}
      />
    </KitField>
  );

  return (
    <StepFrame
      step={1}
      label="Basic Info"
      title="Provide Your Organization's Details"
      onSave={submit}
      disabled={running}
    >
      <ul className={form.checklist}>
        {CHECKLIST.map((line) => (
          <li key={line}>{line}</li>
        ))}
      </ul>
      {SECTIONS.map(([key, heading]) => (
        <section key={key} className={styles.section}>
          <button
            type="button"
            className={styles.sectionHead}
            aria-expanded={open === key}
            onClick={() => setOpen(key)}
          >
            <span>{heading}</span>
            <span className={styles.chevron} aria-hidden="true">
              {open === key ? '−' : '+'}
            </span>
          </button>
          {open === key && shownRefusal?.section === key ? (
            <p role="alert" className={styles.refusal}>
              {shownRefusal.message}
            </p>
          ) : null}
          {open === key && key === 'address' ? (
            <div className={form.grid}>
              {field('street', 'Street', 'e.g. 12 Allen Avenue')}
              {field('city', 'City', 'e.g. Ikeja')}
              {field('state', 'State', 'e.g. Lagos')}
              {field('country', 'Country', 'e.g. Nigeria')}
              <div className={form.wide}>
                <KitField label="Phone number">
                  <KitInput
                    type="tel"
                    value={values.phone}
                    aria-invalid={invalid('phone')}
                    placeholder="School's phone number"
                    onChange={(e) => set({ phone: e.target.value })}
                  />
                </KitField>
              </div>
            </div>
          ) : null}
          {open === key && key === 'colour' ? (
            <div className={styles.colour}>
              <HexColorPicker
                color={HEX_COLOUR.test(values.themeColor) ? values.themeColor : '#1f6feb'}
                onChange={(c) => set({ themeColor: c })}
              />
              <div className={styles.colourValue}>
                <KitField label="Theme color">
                  <KitInput
                    value={values.themeColor}
                    aria-invalid={invalid('themeColor')}
                    placeholder="#1f6feb"
                    onChange={(e) => set({ themeColor: e.target.value.trim() })}
                  />
                </KitField>
                <svg
                  className={styles.swatch}
                  viewBox="0 0 48 48"
                  role="img"
                  aria-label="Chosen color"
                >
                  <rect
                    width="48"
                    height="48"
                    rx="8"
                    fill={HEX_COLOUR.test(values.themeColor) ? values.themeColor : 'none'}
                    stroke="currentColor"
                  />
                </svg>
              </div>
            </div>
          ) : null}
          {open === key && key === 'images' ? (
            <div className={form.grid}>
              <Upload
                id="school-logo"
                heading="School logo"
                uploadPlaceholder="Upload logo"
                folder="logos"
                image={values.logo}
                isOnline={online}
                addHandler={(ref) => set({ logo: ref })}
                cancelHandler={() => set({ logo: '' })}
              />
              <Upload
                id="school-banner"
                heading="School banner"
                uploadPlaceholder="Upload banner"
                folder="banners"
                image={values.banner}
                isOnline={online}
                enableCrop={false}
                addHandler={(ref) => set({ banner: ref })}
                cancelHandler={() => set({ banner: '' })}
              />
            </div>
          ) : null}
        </section>
      ))}
    </StepFrame>
  );
}
