import { ReadOnlyValue } from './FormGrid';
import { PanelPlaceholder } from './PanelPlaceholder';
import { SettingsCard } from './SettingsCard';
import styles from './BrandingSection.module.css';

/**
 * The school's authorised signature. The signature set-up saves the image itself; the page only
 * takes the address it reports (`onSaved`) into the branding.
 */
export function SignatureSection({
  signature,
}: {
  signature: string;
  onSaved: (link: string) => void;
}) {
  return (
    <SettingsCard
      section="signature"
      title="Signature"
      hint="The school's authorised signature. It is printed on report cards and student ID cards."
    >
      {signature ? (
        <figure className={styles.picture}>
          <img src={signature} alt="School signature" className={styles.image} />
          <figcaption className={styles.caption}>Current signature</figcaption>
        </figure>
      ) : (
        <ReadOnlyValue label="Current signature" value="" />
      )}
      <PanelPlaceholder name="Signature set-up" />
    </SettingsCard>
  );
}
