import { useState } from 'react';
import { PROFILE_SETUP } from '../../api/setupDocuments';
import { KitField, KitInput, KitTextArea } from '@/ui/kit';
import { DEFAULT_PROFILE, overlay } from '../../setupDefaults';
import { StepFrame } from '../StepFrame';
import type { StepProps } from './stepProps';
import form from '../setupForm.module.css';

type Profile = typeof DEFAULT_PROFILE;
type TextKey = Exclude<keyof Profile, 'establishedYear'>;

/** A typed year as stored: a number, or none when the field is empty or not a number. */
export function yearOf(text: string): number | null {
  const n = Number(text);
  return text.trim() !== '' && Number.isFinite(n) ? n : null;
}

/** Step 6: how the school describes itself; everything is optional. */
export function ProfileStep({ school, save, running, onSaved }: StepProps) {
  const [profile, setProfile] = useState<Profile>(() => overlay(DEFAULT_PROFILE, school.profile));
  const [year, setYear] = useState(() =>
    profile.establishedYear == null ? '' : String(profile.establishedYear),
  );

  const submit = async () => {
    const saved = await save(PROFILE_SETUP, 'profileSetup', {
      id: school.id,
      profile: { ...profile, establishedYear: yearOf(year) },
    });
    if (saved) onSaved();
  };

  const text = (key: TextKey, label: string, placeholder?: string, type = 'text') => (
    <KitField label={label}>
      <KitInput
        type={type}
        value={profile[key]}
        placeholder={placeholder}
        onChange={(e) => setProfile((p) => ({ ...p, [key]: e.target.value }))}
      />
    </KitField>
  );

  return (
    <StepFrame
      step={6}
      label="Profile"
      title="Tell Us About Your School"
      onSave={submit}
      onSkip={submit}
      skipLabel="Skip — fill this in later"
      disabled={running}
    >
      <KitField label="School description">
        <KitTextArea
          rows={4}
          value={profile.description}
          onChange={(e) => setProfile((p) => ({ ...p, description: e.target.value }))}
        />
      </KitField>
      <div className={form.grid}>
        {text('motto', 'School motto', 'e.g. Knowledge is Power')}
        {text('website', 'Website', 'https://', 'url')}
        {text('contactEmail', 'Contact email', 'office@school.edu', 'email')}
        <KitField label="Year established">
          <KitInput
            type="number"
            value={year}
            placeholder="e.g. 1998"
            onChange={(e) => setYear(e.target.value)}
          />
        </KitField>
      </div>
    </StepFrame>
  );
}
