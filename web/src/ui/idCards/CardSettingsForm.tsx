// The card settings form: size, orientation and bleed, and what the back shows. The designer
// and the settings page's ID Cards panel both edit the school's card with it.
import { KitField, KitInput, KitSelect, KitTextArea } from '../kit';
import {
  CARD_PRESETS,
  cardDimensions,
  presetSize,
  validateCardSettings,
  type IdCardSettings,
} from './cardSettings';
import styles from './CardSettingsForm.module.css';

export interface CardSettingsFormProps {
  value: IdCardSettings;
  onChange: (next: IdCardSettings) => void;
  disabled?: boolean;
}

const SWITCHES: readonly {
  key: 'showReturnNotice' | 'showGuardian' | 'showSignature' | 'showMedical';
  label: string;
  hint: string;
}[] = [
  {
    key: 'showReturnNotice',
    label: 'Return notice',
    hint: '“If found, please return to” with the school\u2019s address and phone.',
  },
  {
    key: 'showGuardian',
    label: 'Guardian contact',
    hint: 'The first guardian\u2019s name and phone.',
  },
  {
    key: 'showSignature',
    label: 'Signature and stamp',
    hint: 'From Settings → Branding. Nothing is printed if neither is uploaded.',
  },
  {
    key: 'showMedical',
    label: 'Blood group and genotype',
    hint: 'Sensitive details on a card a child carries. Off unless you turn it on.',
  },
];

const shown = (n: number) => String(Math.round(n * 100) / 100);

export function CardSettingsForm({ value, onChange, disabled = false }: CardSettingsFormProps) {
  const set = (patch: Partial<IdCardSettings>) => onChange({ ...value, ...patch });
  const dims = cardDimensions(value);
  const problem = validateCardSettings(value);

  const choosePreset = (preset: string) => {
    const size = presetSize(preset);
    set(size ? { preset, widthMm: size[0], heightMm: size[1] } : { preset });
  };

  return (
    <div className={styles.form}>
      <div className={styles.grid}>
        <KitField label="Card size">
          <KitSelect
            value={String(value.preset)}
            disabled={disabled}
            onChange={(e) => choosePreset(e.target.value)}
            options={CARD_PRESETS.map((p) => [p.value, p.label] as const)}
          />
        </KitField>
        <KitField label="Orientation">
          <KitSelect
            value={String(value.orientation)}
            disabled={disabled}
            onChange={(e) => set({ orientation: e.target.value })}
            options={[
              ['LANDSCAPE', 'Landscape (wide)'],
              ['PORTRAIT', 'Portrait (tall)'],
            ]}
          />
        </KitField>
        {value.preset === 'CUSTOM' ? (
          <>
            <KitField label="Long side (mm)">
              <KitInput
                type="number"
                min={40}
                max={150}
                step={0.1}
                disabled={disabled}
                value={String(value.widthMm)}
                onChange={(e) => set({ widthMm: e.target.value })}
              />
            </KitField>
            <KitField label="Short side (mm)">
              <KitInput
                type="number"
                min={40}
                max={150}
                step={0.1}
                disabled={disabled}
                value={String(value.heightMm)}
                onChange={(e) => set({ heightMm: e.target.value })}
              />
            </KitField>
          </>
        ) : null}
        <KitField label="Bleed (mm)">
          <KitInput
            type="number"
            min={0}
            max={5}
            step={0.5}
            disabled={disabled}
            value={String(value.bleedMm)}
            onChange={(e) => set({ bleedMm: e.target.value })}
          />
        </KitField>
      </div>
      <p className={styles.hint}>
        The card is {shown(dims.widthMm)} × {shown(dims.heightMm)} mm. Bleed is extra colour around
        the edge that the card maker trims off; ask them how much they need (often 3 mm). Leave it
        at 0 if they don&apos;t ask for any.
      </p>
      {problem ? (
        <p className={styles.problem} role="alert">
          {problem}
        </p>
      ) : null}

      <fieldset className={styles.back}>
        <legend className={styles.legend}>On the back</legend>
        <p className={styles.hint}>The QR code is always on the back.</p>
        <div className={styles.switches}>
          {SWITCHES.map((s) => (
            <label key={s.key} className={styles.switchRow}>
              <span className={styles.switchText}>
                <span className={styles.switchLabel}>{s.label}</span>
                <span className={styles.hint}>{s.hint}</span>
              </span>
              <input
                type="checkbox"
                role="switch"
                className={styles.switch}
                checked={value[s.key] === true}
                disabled={disabled}
                onChange={(e) => set({ [s.key]: e.target.checked })}
              />
            </label>
          ))}
        </div>
      </fieldset>

      <KitField label="Valid until">
        <KitInput
          maxLength={40}
          disabled={disabled}
          placeholder="e.g. July 2027. Leave empty to print none."
          value={value.validUntil}
          onChange={(e) => set({ validUntil: e.target.value })}
        />
      </KitField>
      {value.showReturnNotice ? (
        <KitField label="Return note">
          <KitTextArea
            rows={2}
            maxLength={200}
            disabled={disabled}
            placeholder="Leave empty to print the school's address and phone."
            value={value.returnNote}
            onChange={(e) => set({ returnNote: e.target.value })}
          />
        </KitField>
      ) : null}
    </div>
  );
}
