import { BRANDING_UPDATE } from '../api/settingsDocuments';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { Upload } from '@/ui/images/Upload';
import { KitField } from '@/ui/kit/KitField';
import { KitInput } from '@/ui/kit/KitControls';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import type { brandingForm } from '../schoolForms';
import { EditableSection } from './EditableSection';
import { FormGrid, ReadOnlyValue } from './FormGrid';
import styles from './BrandingSection.module.css';

export type BrandingForm = ReturnType<typeof brandingForm>;

const IMAGES = [
  ['logo', 'School Logo'],
  ['banner', 'School Banner'],
  ['stamp', 'School Stamp'],
] as const;

function Picture({ label, src }: { label: string; src: string }) {
  return src ? (
    <figure className={styles.picture}>
      <img src={src} alt={label} className={styles.image} />
      <figcaption className={styles.caption}>{label}</figcaption>
    </figure>
  ) : (
    <ReadOnlyValue label={label} value="" />
  );
}

export function BrandingSection({
  form,
  setForm,
}: {
  form: BrandingForm;
  setForm: (update: (f: BrandingForm) => BrandingForm) => void;
}) {
  const { saveSection } = useSchoolSectionSave();
  const online = useIsOnline();
  const save = async () => {
    const { signature, ...sent } = form;
    return !!(await saveSection({
      mutation: BRANDING_UPDATE,
      field: 'brandingUpdate',
      input: { branding: sent },
      local: { branding: { ...sent, signature } },
      success: 'Branding updated',
    }));
  };
  return (
    <EditableSection
      section="branding"
      title="Branding"
      onSave={save}
      view={
        <FormGrid>
          <div className={styles.colour}>
            <span className={styles.swatch}>
              <svg viewBox="0 0 10 10" aria-hidden="true">
                <rect width="10" height="10" fill={form.themeColor} />
              </svg>
            </span>
            <ReadOnlyValue label="Theme color" value={form.themeColor} />
          </div>
          {IMAGES.map(([key, label]) => (
            <Picture key={key} label={label} src={form[key]} />
          ))}
        </FormGrid>
      }
      edit={
        <FormGrid>
          <KitField label="Theme color">
            <span className={styles.picker}>
              <KitInput
                value={form.themeColor}
                onChange={(e) => setForm((f) => ({ ...f, themeColor: e.target.value }))}
              />
              <input
                type="color"
                aria-label="Pick the theme color"
                className={styles.colourInput}
                value={/^#[0-9a-fA-F]{6}$/.test(form.themeColor) ? form.themeColor : '#0000FF'}
                onChange={(e) => setForm((f) => ({ ...f, themeColor: e.target.value }))}
              />
            </span>
          </KitField>
          {IMAGES.map(([key, label]) => (
            <Upload
              key={key}
              id={`branding-${key}`}
              heading={label}
              image={form[key] || null}
              folder="school"
              allowUrl
              isOnline={online}
              addHandler={(ref) => setForm((f) => ({ ...f, [key]: ref }))}
              cancelHandler={() => setForm((f) => ({ ...f, [key]: '' }))}
            />
          ))}
        </FormGrid>
      }
    />
  );
}
