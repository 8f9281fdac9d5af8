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

export function basicInfoProblem(form: BasicInfoForm): string | null {
  // The phone is counted in characters as typed, leading zeros and all.
  if (
    form.street.trim().length < 6 ||
    [form.city, form.state, form.country].some((v) => v.trim().length < 3) ||
    form.phone.trim().length < 10
  )
    return 'Please fill all fields for address';
  if (!HEX_COLOUR.test(form.themeColor)) return 'Please pick a color';
  if (!form.logo || !form.banner) return 'Please upload images for your logo and banner';
  return null;
}
