// How house points read: a gain carries its plus sign, a loss its minus.
export const signedPoints = (amount: number): string => (amount > 0 ? `+${amount}` : `${amount}`);
