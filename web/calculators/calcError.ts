/** A calculator's refusal: a code word and the Turkish sentence the user reads. */
export interface CalcError {
  kod: string;
  mesaj: string;
}

export function isCalcError(value: unknown): value is CalcError {
  return typeof value === 'object' && value !== null && 'kod' in value && 'mesaj' in value;
}
