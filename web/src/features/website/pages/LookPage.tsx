// What the site shows and how it looks: sections, colours, font, layout, contacts and sharing.
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import { EditorScreen } from '../components/EditorScreen';
import { CheckField, Section, TextField } from '../components/fields';
import { ImageField } from '../components/ImageField';
import { SaveBar } from '../components/SaveBar';
import { text, useWebsiteSection } from '../hooks/useWebsiteSection';
import { colourProblem, DEFAULT_ACCENT, primaryFallback, swatchColour } from '../model/colours';
import { SECTION_SWITCHES, type SectionKey, type WebsiteContent } from '../model/types';
import styles from '../website.module.css';

const FONTS = [
  ['MODERN', 'Modern — clean and simple'],
  ['CLASSIC', 'Classic — traditional serif headings'],
  ['FRIENDLY', 'Friendly — rounded, great for primary schools'],
] as const;
const LAYOUTS = [
  ['STANDARD', 'Standard — photo banner, white header'],
  ['BOLD', 'Bold — school-colour header, big banner'],
  ['MINIMAL', 'Minimal — no banner photo, lots of white space'],
] as const;
const SOCIALS = [
  ['facebook', 'Facebook'],
  ['instagram', 'Instagram'],
  ['x', 'X (Twitter)'],
  ['youtube', 'YouTube'],
  ['linkedin', 'LinkedIn'],
  ['tiktok', 'TikTok'],
] as const;

const pick = (d: Partial<WebsiteContent>) => ({
  sections: Object.fromEntries(
    SECTION_SWITCHES.map(([key]) => [key, d.sections?.[key] === true]),
  ) as Record<SectionKey, boolean>,
  theme: {
    primary: text(d.theme?.primary),
    secondary: text(d.theme?.secondary),
    font: text(d.theme?.font) || 'MODERN',
    layout: text(d.theme?.layout) || 'STANDARD',
  },
  contact: {
    email: text(d.contact?.email),
    phone: text(d.contact?.phone),
    whatsapp: text(d.contact?.whatsapp),
    officeHours: text(d.contact?.officeHours),
  },
  socials: Object.fromEntries(
    SOCIALS.map(([key]) => [key, text(d.socials?.[key])]),
  ) as WebsiteContent['socials'],
  seo: {
    title: text(d.seo?.title),
    description: text(d.seo?.description),
    ogImage: text(d.seo?.ogImage),
  },
});
type Look = ReturnType<typeof pick>;

function ColourField({
  label,
  value,
  fallback,
  onChange,
}: {
  label: string;
  value: string;
  fallback: string;
  onChange: (value: string) => void;
}) {
  return (
    <div className={styles.row}>
      <span
        className={styles.swatch}
        style={{ background: swatchColour(value, fallback) }}
        data-testid={`${label} swatch`}
        aria-hidden="true"
      />
      <KitField label={label}>
        <KitInput
          value={value}
          maxLength={7}
          placeholder={fallback}
          onChange={(e) => onChange(e.target.value.trim())}
        />
      </KitField>
      <KitButton kind="ghost" onClick={() => onChange('')}>
        Use default
      </KitButton>
    </div>
  );
}

export function LookPage() {
  const branding = useAppSelector(
    (s) =>
      (s.school.school as { branding?: { themeColor?: unknown } } | null)?.branding?.themeColor,
  );
  const section = useWebsiteSection(pick);
  const v = section.value;
  const set = section.setValue;
  const patch = <K extends keyof Look>(key: K, change: Partial<Look[K]>) =>
    set((c) => ({ ...c, [key]: { ...c[key], ...change } }));
  const problem = v && section.dirty ? colourProblem([v.theme.primary, v.theme.secondary]) : null;
  return (
    <EditorScreen
      title="Look & settings"
      hint="What your website shows, and how it looks."
      ready={!!v}
    >
      {v ? (
        <>
          <Section
            title="Sections"
            hint="Switched-off sections disappear from the menu and their pages."
          >
            {SECTION_SWITCHES.map(([key, label]) => (
              <CheckField
                key={key}
                label={label}
                checked={v.sections[key]}
                onChange={(on) => patch('sections', { [key]: on } as Partial<Look['sections']>)}
              />
            ))}
          </Section>
          <Section title="Colours, font and layout">
            <ColourField
              label="Main colour"
              value={v.theme.primary}
              fallback={primaryFallback(branding)}
              onChange={(primary) => patch('theme', { primary })}
            />
            <ColourField
              label="Accent colour"
              value={v.theme.secondary}
              fallback={DEFAULT_ACCENT}
              onChange={(secondary) => patch('theme', { secondary })}
            />
            <KitField label="Font">
              <KitSelect
                options={FONTS}
                value={v.theme.font}
                onChange={(e) => patch('theme', { font: e.target.value })}
              />
            </KitField>
            <KitField label="Layout">
              <KitSelect
                options={LAYOUTS}
                value={v.theme.layout}
                onChange={(e) => patch('theme', { layout: e.target.value })}
              />
            </KitField>
            <p className={styles.muted}>
              Text colour on buttons and headers is picked automatically so it stays readable.
            </p>
          </Section>
          <Section
            title="Contact details"
            hint="Leave blank to use the email and phone number from your school profile."
          >
            <TextField
              label="Email"
              type="email"
              value={v.contact.email}
              max={200}
              onChange={(email) => patch('contact', { email })}
            />
            <TextField
              label="Phone"
              value={v.contact.phone}
              max={40}
              onChange={(phone) => patch('contact', { phone })}
            />
            <TextField
              label="WhatsApp number"
              value={v.contact.whatsapp}
              max={40}
              placeholder="+234…"
              onChange={(whatsapp) => patch('contact', { whatsapp })}
            />
            <TextField
              label="Office hours"
              value={v.contact.officeHours}
              max={200}
              placeholder="Mon–Fri, 8am–4pm"
              onChange={(officeHours) => patch('contact', { officeHours })}
            />
          </Section>
          <Section title="Social media">
            {SOCIALS.map(([key, label]) => (
              <TextField
                key={key}
                label={label}
                type="url"
                value={v.socials[key]}
                max={500}
                placeholder="https://…"
                onChange={(link) => patch('socials', { [key]: link })}
              />
            ))}
          </Section>
          <Section title="Search engines and sharing">
            <TextField
              label="Page title"
              value={v.seo.title}
              max={70}
              hint="Defaults to your school's name and town."
              onChange={(title) => patch('seo', { title })}
            />
            <TextField
              label="Description"
              value={v.seo.description}
              max={300}
              hint="One or two sentences shown in Google results and link previews."
              onChange={(description) => patch('seo', { description })}
            />
            <ImageField
              label="Sharing image"
              hint="Shown when your website is shared on WhatsApp, Facebook, etc. Defaults to your school banner."
              value={v.seo.ogImage}
              onChange={(ogImage) => patch('seo', { ogImage })}
            />
          </Section>
          <SaveBar
            dirty={section.dirty}
            problem={problem}
            onUndo={section.undo}
            onSave={() => void section.save()}
          />
        </>
      ) : null}
    </EditorScreen>
  );
}
