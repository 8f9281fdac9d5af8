import { SignatureSetup } from '@/ui/signature/SignatureSetup';
import { SettingsCard } from './SettingsCard';

/**
 * The school's authorised signature. The signature set-up saves the image itself; the page only
 * takes the address it reports into the branding.
 */
export function SignatureSection({ onSaved }: { onSaved: (link: string) => void }) {
  return (
    <SettingsCard section="signature" title="Signature">
      <SignatureSetup
        description="The school's authorised signature. It is printed on report cards and student ID cards."
        onSaved={onSaved}
      />
    </SettingsCard>
  );
}
