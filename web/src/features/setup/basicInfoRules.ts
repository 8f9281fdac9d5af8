// The checks of the school's basic details, in the order the school hears about them.

export interface BasicInfoForm {
  street: string;
  city: string;
  state: string;
  country: string;
  phone: string;
  themeColor: string;
  logo: string;
  banner: string;
}

export const HEX_COLOUR = /^#[0-9a-fA-F]{6}$/;

/** The form's sections, each opened on its own; a problem names the one that holds it. */
export type BasicInfoSection = 'address' | 'colour' | 'images';

export interface BasicInfoProblem {
  section: BasicInfoSection;
  message: string;
}

// The fewest characters each address field takes. The phone is counted in characters as
// typed, leading zeros and all.
const ADDRESS_MINIMUM = { street: 6, city: 3, state: 3, country: 3, phone: 10 } as const;

/** The address fields still too short, so the form can mark each of them. */
export function shortAddressFields(form: BasicInfoForm): Array<keyof typeof ADDRESS_MINIMUM> {
  return (Object.keys(ADDRESS_MINIMUM) as Array<keyof typeof ADDRESS_MINIMUM>).filter(
    (key) => form[key].trim().length < ADDRESS_MINIMUM[key],
  );
}

export function basicInfoProblem(form: BasicInfoForm): BasicInfoProblem | null {
  if (shortAddressFields(form).length > 0)
    return { section: 'address', message: 'Please fill all fields for address' };
  if (!HEX_COLOUR.test(form.themeColor))
    return { section: 'colour', message: 'Please pick a color' };
  if (!form.logo || !form.banner)
    return { section: 'images', message: 'Please upload images for your logo and banner' };
  return null;
}
